// Whole bot runs with an accepted quest of each shipped template: the progress the quest counts,
// run after run, is what the trace's rows, kills, pick-ups and experience give, and the quest file
// keeps it across the restarts.
#include <gtest/gtest.h>

#include "support/ShippedData.h"
#include "support/TestDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "game/save/QuestSaveTarget.h"
#include "game/save/SaveLoadManager.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct QuestFile : QuestSaveTarget {
    QuestData data;
    QuestData BuildQuestData() const override { return data; }
    void ApplyQuestData(const QuestData& d) override { data = d; }
};

// One quest template as the game data gives it.
struct Template {
    std::string name, type, require;
    std::string enemy = "None", power = "None", place = "None", over = "XP";
    int startValue = 10, upIndex = 5;

    TypeQuest Kind() const {
        if (type == "KillQuestController") return TypeQuest::Kill;
        if (type == "NoneKillQuestController") return TypeQuest::NoneKill;
        if (type == "CollectQuestController") return TypeQuest::Collect;
        return TypeQuest::Over;
    }
};

// What the trace says the quest should have counted, worked out from the trace alone.
class Model {
public:
    Model(const Template& t, int target) : t_(t), target_(target) {}

    void Line(const json& j) {
        const std::string event = j["event"];
        if (event == "state" && j["new"] == "Playing" && j["old"] == "Prepare") return EndRun();
        if (event == "quest") {
            const std::string action = j["action"];
            if (action == "play" && !completed_) StartRun();
            if (action == "progress") Add(traced_, j["progress"].get<int>());
            if (action == "complete") completeLine_ = true;
            return;
        }
        if (!counting_) return;
        if (event == "death") stored_ = t_.require == "All" ? value_ : 0;
        if (event == "distance") {
            row_ = std::max(row_, j["distance"].get<int>());
            if ((t_.Kind() == TypeQuest::Over && t_.over == "Distance") ||
                (t_.Kind() == TypeQuest::NoneKill && !stopped_))
                Set(earlier_ + row_);
        }
        if (event == "kill" && !j.contains("by")) {  // a thrown object's kill is no kill of the player's
            if (t_.Kind() == TypeQuest::NoneKill) stopped_ = true;
            if (t_.Kind() == TypeQuest::Over && t_.over == "XP") Set(value_ + j["xp"].get<int>());
            if (t_.Kind() == TypeQuest::Kill && (t_.enemy == "None" || t_.enemy == j["kind"]))
                Set(t_.require == "Streak" && j.value("steps", 0) > 5 ? 0 : value_ + 1);
        }
        if (event == "contact" && j["tag"] == "PowerUp" && t_.Kind() == TypeQuest::Collect &&
            (t_.power == "None" || t_.power == j["name"]))
            Set(value_ + 1);
    }

    /// Ends the last run; the number of runs in which the quest counted.
    int Finish() {
        EndRun();
        return runs_;
    }
    bool completed() const { return completed_; }
    bool completeLine() const { return completeLine_; }
    int stored() const { return completed_ ? 0 : stored_; }

private:
    void StartRun() {
        counting_ = inRun_ = true;
        ++runs_;
        row_ = 0;
        stopped_ = false;
        value_ = earlier_;
        expected_.assign(1, value_);
        traced_.assign(1, value_);  // the copy traces its first change, not where it starts
    }
    // The quest writes its progress line in the frame of the event, before or after the event's
    // own line, so the two are compared once the run is over.
    void EndRun() {
        if (!inRun_) return;
        EXPECT_EQ(traced_, expected_) << "run " << runs_ << " of " << t_.name;
        counting_ = inRun_ = false;
        if (t_.require == "All") earlier_ = stored_;
    }
    void Set(int v) {
        value_ = v;
        Add(expected_, v);
        if (value_ >= target_) {
            completed_ = true;
            counting_ = false;
        }
    }
    static void Add(std::vector<int>& seq, int v) {
        if (seq.empty() || seq.back() != v) seq.push_back(v);
    }

    Template t_;
    int target_;
    bool counting_ = false, inRun_ = false, completed_ = false, completeLine_ = false, stopped_ = false;
    int runs_ = 0, earlier_ = 0, stored_ = 0, value_ = 0, row_ = 0;
    std::vector<int> expected_, traced_;
};

class QuestTrace : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        dir = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "assets");
        // The shipped data, with the two kinds the templates count in one run only also in mode All.
        for (const char* f : {"main.json", "pool.json"})
            fs::copy_file(fs::path(VORNA_ASSET_DIR) / f, dir / "assets" / f);
        test::CopyShippedSprites(dir / "assets");
        std::ifstream in(dir / "assets" / "main.json");
        json main = json::parse(in);
        json& list = main["quests"]["templates"];
        for (const char* name : {"PeacefulQuest", "ExperienceRunQuest"}) {
            for (json t : list) {
                if (t["name"] != name) continue;
                t["name"] = std::string(name) + "All";
                t["components"][0]["values"]["require"] = "All";
                list.push_back(t);
                break;
            }
        }
        std::ofstream(dir / "assets" / "main.json") << main.dump(2);
        setenv("VORNA_ASSET_DIR", (dir / "assets").c_str(), 1);
        for (const json& t : list) {
            const json& c = t["components"][0];
            const json& v = c["values"];
            Template q{t["name"], c["type"], v["require"]};
            q.enemy = v.value("typeEnemy", "None");
            q.power = v.value("powerUpType", "None");
            q.place = v.value("place", "None");
            q.over = v.value("typeOver", "XP");
            q.startValue = v["startValue"];
            q.upIndex = v["upIndex"];
            templates.push_back(q);
        }
    }
    void TearDown() override { unsetenv("VORNA_ASSET_DIR"); }

    fs::path dir;
    std::vector<Template> templates;
};

TEST_F(QuestTrace, EachQuestCountsWhatTheTraceShows) {
    int completions = 0, countedRuns = 0;
    for (const Template& t : templates) {
        // The trace does not name the map a run starts on, so a quest bound to a map is left to
        // the tests of the quest kinds.
        if (t.place != "None") continue;
        for (std::uint64_t seed : {1, 2, 3}) {
            SCOPED_TRACE(t.name + ", seed " + std::to_string(seed));
            const fs::path data = dir / (t.name + std::to_string(seed));
            fs::create_directories(data);
            // An accepted quest; the first seed plays for the kind's first target, the others
            // for a far one that many runs must add up to.
            const int done = seed == 1 ? 0 : 20;
            QuestFile file;
            file.data.questName = t.name;
            file.data.typeQuest = t.Kind();
            file.data.timeStart = DateTime::Now(DeviceClock::Current());
            file.data.isQuestEnable = true;
            file.data.countKill = file.data.countNoneKill = file.data.countCollect = file.data.countOver =
                done;
            Storage::SetDataDir(data);
            ASSERT_TRUE(SaveLoadManager::SaveQuest(file));

            Options o;
            o.headless = o.bot = true;
            o.seed = seed;
            o.seedGiven = true;
            o.frames = 15000;
            o.botRows = 60;  // many runs, as a player's would be
            o.dataDir = data.string();
            o.trace = (data / "trace.jsonl").string();
            ASSERT_EQ(Runner::Run(o), 0);

            Model model(t, t.startValue + t.upIndex * done);
            std::ifstream in(o.trace);
            for (std::string line; std::getline(in, line);) model.Line(json::parse(line));
            const int runs = model.Finish();
            EXPECT_GE(runs, 1) << "the accepted quest counted in a run";
            countedRuns += runs;
            EXPECT_EQ(model.completeLine(), model.completed());
            completions += model.completed();

            Storage::SetDataDir(data);
            QuestFile after;
            ASSERT_FALSE(SaveLoadManager::LoadQuest(after));
            EXPECT_EQ(after.data.isComplete, model.completed());
            EXPECT_EQ(after.data.currentValue, model.stored()) << "the stored progress";
        }
    }
    EXPECT_GT(completions, 3) << "some quests were completed on the way";
    EXPECT_GT(countedRuns, 3 * int(templates.size())) << "quests counted over several runs";
}

}  // namespace
}  // namespace vorna
