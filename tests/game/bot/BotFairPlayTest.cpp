// Whole runs of the main scene with the bot at the controls (and back hops pressed at awkward
// moments), over several seeds and restarts:
// the run stays fair. Every landing is on the board, a trap touches the character only on a tile
// its hop left or reached, no projectile hits before it was thrown or comes from a dead thrower,
// and the controls answer again within one hop time after any push-back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "game/bot/BotPlayer.h"
#include "game/core/TraceLog.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

using Pos = std::pair<int, int>;

class BotFairPlay : public ShippedSceneFixture {
protected:
    BotFairPlay() : ShippedSceneFixture(false) {}
};

// What one seed's runs showed.
struct Tally {
    int lands = 0, trapContacts = 0, throws = 0, hits = 0, pushBacks = 0, projectileDeaths = 0, runs = 0;
};

// A queued hop that nothing flies for longer than one hop time means the controls are lost: taps
// are ignored while a back hop waits, and a forward entry that never takes off blocks the queue.
class ControlsWatch {
public:
    void Frame(const PlayerController* p, Tally& tally, std::uint64_t seed) {
        const GameManager* gm = GameManager::Instance;
        const bool live = p && gm && gm->GameState() == GameState::Playing && Time::timeScale() > 0 &&
                          !p->IsDead() && p->IsPlayReady();
        if (p && p->IsPushBack && !inPushBack_) ++tally.pushBacks;
        inPushBack_ = p && p->IsPushBack;
        const bool waiting = live && (!p->JumpBackList.empty() || !p->JumpList.empty()) && !p->IsJump &&
                             !p->IsBack && !p->IsPushBack;
        if (!waiting) {
            since_ = -1;
            return;
        }
        if (since_ < 0) since_ = Time::time();
        if (!reported_ && Time::time() - since_ > double(p->timeJump) + 0.05) {
            reported_ = true;
            ADD_FAILURE() << "seed " << seed << ", frame " << Time::frameCount() << ": " << p->JumpList.size()
                          << " forward and " << p->JumpBackList.size()
                          << " back hops queued and none flies: the controls are lost";
        }
    }

private:
    double since_ = -1;
    bool inPushBack_ = false;
    bool reported_ = false;
};

// A second pair of hands beside the bot: the left skill key a few frames into each push-back and
// during every other wrap hop, the combinations that once broke the run.
class BackHopper {
public:
    void Frame(const PlayerController* p) {
        if (!p) return;
        pushFrames_ = p->IsPushBack ? pushFrames_ + 1 : 0;
        const bool press = pushFrames_ == 5 || (p->isCross && !wasCross_ && ++wraps_ % 2 == 0);
        wasCross_ = p->isCross;
        if (press) Input::Pending().PressKey(Key::SkillLeft);
    }

private:
    int pushFrames_ = 0;
    int wraps_ = 0;
    bool wasCross_ = false;
};

int WrapLane(int lane) {
    return lane < 0 ? 2 : (lane > 2 ? 0 : lane);
}

void CheckTrace(const std::string& trace, std::uint64_t seed, Tally& tally) {
    std::istringstream in(trace);
    std::string line;
    std::set<Pos> own{{1, 0}};   // the tiles the current hop left and reaches
    std::map<Pos, long> killed;  // tile of a kill -> its frame
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line);
        const std::string event = j["event"];
        const long frame = j["frame"];
        const std::string where = "seed " + std::to_string(seed) + ": " + line;
        if (event == "state" && j["new"] == "Playing" && j["old"] == "Prepare") {
            own = {{1, 0}};
            ++tally.runs;
        } else if (event == "hop") {
            own = {{j["from"][0], j["from"][1]}, {WrapLane(j["to"][0]), j["to"][1]}};
        } else if (event == "land" || event == "pushback") {
            const Pos at{j["pos"][0], j["pos"][1]};
            EXPECT_GE(at.first, 0) << where;
            EXPECT_LE(at.first, 2) << where;
            own = {at};
            if (event == "land") ++tally.lands;
        } else if (event == "contact" && (j["tag"] == "Hazard" || j["tag"] == "Trap") &&
                   !j.contains("immortal")) {
            ++tally.trapContacts;
            const Pos at{j["at"][0], j["at"][1]};
            EXPECT_TRUE(own.count(at)) << "a trap off the hop's own tiles: " << where;
        } else if (event == "kill") {
            killed[{j["at"][0], j["at"][1]}] = frame;
        } else if (event == "throw") {
            ++tally.throws;
            // Where it stood when it began to aim: a dead enemy tumbles away before it is pooled.
            const auto it = killed.find({j["from"][0], j["from"][1]});
            EXPECT_FALSE(it != killed.end() && frame - it->second < 60)
                << "thrown by a dead enemy: " << where;
        } else if (event == "hit") {
            ++tally.hits;
            EXPECT_TRUE(j["thrown"].get<bool>()) << "hit by a projectile still in the hand: " << where;
        } else if (event == "death" && j["cause"] == "projectile") {
            ++tally.projectileDeaths;
        }
    }
}

TEST_F(BotFairPlay, RunsStayFairOverSeedsAndRestarts) {
    constexpr float kSeconds = 300;
    Tally total;
    // Seeded as the command line's runner seeds a run (24 once lost its controls to a back hop
    // pressed during a push-back).
    for (std::uint64_t s : {1, 2, 3, 8, 24}) {
        SCOPED_TRACE("seed " + std::to_string(s));
        TearDown();
        seed = s;
        SetUp();
        Random::Looks().Seed(s ^ 0x9E3779B97F4A7C15ull);
        std::string trace;
        TraceLog::CaptureInto(&trace);
        scene->LoadSceneNow("Main");
        BotPlayer::Install(*scene, s);
        Tally tally;
        ControlsWatch watch;
        BackHopper backHopper;
        for (int f = 0; f < int(kSeconds * 60); ++f) {
            backHopper.Frame(PlayerController::ins);
            Step();
            watch.Frame(PlayerController::ins, tally, s);
        }
        TraceLog::CaptureInto(nullptr);
        if (const char* dir = std::getenv("VORNA_BOT_TRACE_DIR"))
            if (std::FILE* f = std::fopen(
                    (std::string(dir) + "/fairplay" + std::to_string(s) + ".jsonl").c_str(), "w")) {
                std::fwrite(trace.data(), 1, trace.size(), f);
                std::fclose(f);
            }
        CheckTrace(trace, s, tally);
        EXPECT_GT(tally.lands, 100);
        EXPECT_GE(tally.runs, 2) << "restarts are part of the test";
        std::printf(
            "seed %llu: %d runs, %d landings, %d push-backs, %d trap contacts, %d throws, %d hits, "
            "%d projectile deaths\n",
            static_cast<unsigned long long>(s), tally.runs, tally.lands, tally.pushBacks, tally.trapContacts,
            tally.throws, tally.hits, tally.projectileDeaths);
        total.throws += tally.throws;
        total.pushBacks += tally.pushBacks;
    }
    EXPECT_GT(total.throws, 0) << "ranged enemies were met";
    EXPECT_GT(total.pushBacks, 0) << "enemies threw the character back";
}

}  // namespace
}  // namespace vorna
