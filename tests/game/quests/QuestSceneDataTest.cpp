/*
 * Checks the quest part of the main scene data, first as shipped and then damaged in one place at
 * a time. A damaged case edits a copy of the shipped JSON, writes it to a temporary asset folder
 * with the pool file and sprites beside it, and loads it. The DataError that follows must name the
 * file, the path and the problem. MainSceneBuilder keeps loaded data between calls, so it is told
 * to forget it before each case and after each test.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/DataError.h"
#include "engine/Scene.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "support/SceneFixture.h"
#include "support/ShippedData.h"

namespace vorna {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using test::ReadShipped;

class QuestSceneData : public SceneFixture {
protected:
    void SetUp() override {
        // The base comes first, because dataDir is used just below.
        SceneFixture::SetUp();
        SceneCatalog::RegisterAll();
        dir = (dataDir / "assets").string();
    }
    void TearDown() override {
        MainSceneBuilder::ForgetData();
        SceneFixture::TearDown();
    }
    void Write(const json& main) {
        fs::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything reads it.
        std::ofstream(fs::path(dir) / MainSceneBuilder::kMainFile) << main.dump(1);
        // Later cases write to the same folder; without overwrite_existing the copy would fail on
        // the file already there.
        fs::copy_file(fs::path(VORNA_ASSET_DIR) / MainSceneBuilder::kPoolFile,
                      fs::path(dir) / MainSceneBuilder::kPoolFile, fs::copy_options::overwrite_existing);
        test::CopyShippedSprites(fs::path(dir));
    }
    // Returns a reference into main, so an assignment by the caller changes the data about to be
    // written. The manager must be the first component of its object.
    static json& QuestManagerValues(json& main) {
        for (json& o : main["sceneObjects"])
            if (o["name"] == "QuestManager") return o["components"][0]["values"];
        ADD_FAILURE() << "no quest manager";
        // ADD_FAILURE does not leave the function, and a reference still has to be returned.
        return main;
    }
    std::string dir;
};

TEST_F(QuestSceneData, TheShippedQuestsBuildAndDrawAQuest) {
    // ParseData hands the data back to be looked at; LoadData below provides it for building the
    // scene.
    const MainSceneData d = MainSceneBuilder::ParseData(VORNA_ASSET_DIR);
    EXPECT_GE(d.quests.templates.size(), 4u);
    EXPECT_FALSE(d.quests.killQuestDescribe.actionText.empty());
    MainSceneBuilder::LoadData(VORNA_ASSET_DIR);
    scene->LoadSceneNow("Main");
    StepFrames(2);
    ASSERT_NE(QuestManager::Instance, nullptr);
    EXPECT_EQ(QuestManager::Instance->questTemplates.size(), d.quests.templates.size());
    EXPECT_TRUE(QuestManager::Instance->IsNewQuest);
    EXPECT_NE(QuestManager::Instance->CurrentQuest(), nullptr);
    EXPECT_EQ(QuestManager::Instance->timeResetQuest, 12);
}

TEST_F(QuestSceneData, BadQuestDataNamesThePathAndTheProblem) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        // Where in the JSON the error must point; empty when the case does not check the place.
        std::string path;
        // Only a part of the message, so its wording around this may change.
        const char* problem;
        bool atBuild;  // refused by the behaviour when the scene is built
    };
    // The last case lowers maxCoinReward to 5. That bound is itself never paid, so it has to lie
    // above minCoinReward for any reward to remain.
    const std::vector<Case> cases{
        {"no quest section for the manager", [](json& m) { m.erase("quests"); }, "/quests", "is missing",
         false},
        {"no templates", [](json& m) { m["quests"]["templates"] = json::array(); }, "/quests/templates",
         "at least one", false},
        {"two kinds on one template",
         [](json& m) {
             json& comps = m["quests"]["templates"][0]["components"];
             // The template already has a quest kind, so this one makes two.
             comps.push_back({{"type", "OverQuestController"}});
         },
         "/quests/templates/0/components", "exactly one quest kind", false},
        {"a template named twice",
         [](json& m) { m["quests"]["templates"].push_back(m["quests"]["templates"][0]); }, "",
         "a second quest template", false},
        {"a missing word", [](json& m) { m["quests"]["overQuestDescribe"].erase("xpText"); },
         "/quests/overQuestDescribe/xpText", "is missing", false},
        {"a word that is no text", [](json& m) { m["quests"]["killQuestDescribe"]["bodyText"] = 3; },
         "/quests/killQuestDescribe/bodyText", "must be a text", false},
        {"an unknown word", [](json& m) { m["quests"]["collectQuestDescribe"]["colour"] = "red"; },
         "/quests/collectQuestDescribe/colour", "unknown field", false},
        {"an unknown counting mode",
         [](json& m) { m["quests"]["templates"][0]["components"][0]["values"]["require"] = "Sometimes"; }, "",
         "unknown name \"Sometimes\"", true},
        {"a reward range that is empty", [](json& m) { QuestManagerValues(m)["maxCoinReward"] = 5; }, "",
         "must be above minCoinReward", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read afresh for each case, so that one case's damage does not carry over into the next.
        json main = ReadShipped(MainSceneBuilder::kMainFile);
        c.change(main);
        Write(main);
        try {
            MainSceneBuilder::ForgetData();
            MainSceneBuilder::LoadData(dir);
            // Values inside a component are checked only when the scene is built, so these cases
            // pass LoadData and must fail here.
            if (c.atBuild) scene->LoadSceneNow("Main");
            // Reached only when nothing was thrown, which means the damaged data was taken.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(fs::path(e.file()).filename(), MainSceneBuilder::kMainFile) << e.what();
            if (!c.path.empty()) {
                EXPECT_EQ(e.path(), c.path) << e.what();
            }
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace vorna
