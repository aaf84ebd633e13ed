// The built-in player: its planner on a drawn board, and whole headless runs of the main scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/BotPlayer.h"
#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/SimulatedAdService.h"
#include "game/services/TraceLog.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

using Cell = BotPlayer::Cell;
using Move = BotPlayer::Move;

BotPlayer::View Board(int firstRow, std::initializer_list<std::array<Cell, 3>> rows) {
    BotPlayer::View v;
    v.firstRow = firstRow;
    int row = firstRow;
    for (const auto& r : rows) {
        for (int l = 0; l < 3; ++l) {
            const Cell c = r[std::size_t(l)];
            if (c == Cell::Trap)
                v.AddTrap(l, row);
            else
                v.Set(l, row, c, c == Cell::Enemy ? 1 : 0);
        }
        ++row;
    }
    return v;
}

BotPlayer::Mover At(int lane, int row) {
    BotPlayer::Mover m;
    m.lane = lane;
    m.row = row;
    return m;
}

constexpr Cell F = Cell::Free, T = Cell::Trap, E = Cell::Enemy, P = Cell::Pickup;

TEST(BotPlanner, KeepsOffTrapsAndTakesWhatPays) {
    // Standing on lane 1, row 0; the next row is reached on lane 0 (left) or lane 2 (right).
    EXPECT_EQ(BotPlayer::Plan(Board(1, {{T, F, F}}), At(1, 0)), Move::Right);
    EXPECT_EQ(BotPlayer::Plan(Board(1, {{F, F, T}}), At(1, 0)), Move::Left);
    EXPECT_EQ(BotPlayer::Plan(Board(1, {{P, F, F}}), At(1, 0)), Move::Left);
    EXPECT_EQ(BotPlayer::Plan(Board(1, {{F, F, E}}), At(1, 0)), Move::Right);
    // From lane 2 a right tap wraps onto lane 0.
    EXPECT_EQ(BotPlayer::Plan(Board(1, {{F, P, F}}), At(2, 0)), Move::Left);
    EXPECT_EQ(BotPlayer::Plan(Board(1, {{P, F, F}}), At(2, 0)), Move::Right);
}

TEST(BotPlanner, BacksOutOfADeadEndWithMana) {
    // Row 1 is free only on the lane it stands on: both hops would land on traps.
    const auto board = Board(-1, {{F, F, F}, {F, F, F}, {T, F, T}, {F, F, F}, {F, F, F}});
    BotPlayer::Mover m = At(1, 0);
    m.backLimit = -5;
    m.mp = 100;
    EXPECT_EQ(BotPlayer::Plan(board, m), Move::Back);
    m.mp = 0;
    EXPECT_EQ(BotPlayer::Plan(board, m), Move::None) << "without mana it stands";
}

// The whole game, headless, with the bot at the controls.
class BotRun : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Log::SetEcho(false);
        SceneCatalog::RegisterAll();
        GameManager::isRestart = false;
        GameManager::GameCount = 0;
        // The simulated ad service lives for the process: a video left pending by an earlier
        // test would be answered in this one.
        SimulatedAdService& ads = SimulatedAdService::Default();
        if (ads.Pending()) ads.Close();
        ads.calls.clear();
    }
    // Plays for the given game seconds. From `endRunsAfter` on (when above 0) the character's hit
    // points are emptied every ten seconds until a run has ended, so the bot has to pass the
    // screens and start another: it rarely dies by itself.
    std::string Run(float seconds, float endRunsAfter = 0) {
        std::string trace;
        TraceLog::CaptureInto(&trace);
        scene->LoadSceneNow("Main");
        BotPlayer::Install(*scene, 7);
        if (endRunsAfter <= 0) {
            StepSeconds(seconds);
        } else {
            StepSeconds(endRunsAfter);
            for (float t = endRunsAfter; t < seconds; t += 10) {
                if (PlayerController* p = PlayerController::ins; p && BotPlayer::Instance->runs() == 0)
                    p->CurrentHP = 0;
                StepSeconds(10);
            }
        }
        TraceLog::CaptureInto(nullptr);
        return trace;
    }
    static int Count(const std::string& trace, const std::string& what) {
        int n = 0;
        for (std::size_t at = trace.find(what); at != std::string::npos; at = trace.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(BotRun, PlaysRunsAndRestarts) {
    const std::string trace = Run(240, 180);
    if (const char* dump = std::getenv("VORNA_BOT_TRACE")) {
        if (std::FILE* f = std::fopen(dump, "w")) {
            std::fwrite(trace.data(), 1, trace.size(), f);
            std::fclose(f);
        }
    }
    ASSERT_NE(BotPlayer::Instance, nullptr);
    EXPECT_GT(BotPlayer::Instance->taps(), 50);
    EXPECT_GT(Count(trace, "\"event\":\"land\""), 50);
    EXPECT_GE(BotPlayer::Instance->runs(), 1);
    EXPECT_GE(GameManager::GameCount, 1);
    EXPECT_GE(Count(trace, "\"new\":\"Playing\",\"old\":\"Prepare\""), 2) << "a second run began";
    ASSERT_NE(ScoreManager::Instance, nullptr);
    EXPECT_GT(ScoreManager::Instance->HighDistance, 300) << "three minutes of play reach deep rows";
    std::printf("bot: %d taps, %d runs, %d revives, best distance %d, %d kills, %d contacts\n",
                BotPlayer::Instance->taps(), BotPlayer::Instance->runs(), BotPlayer::Instance->revives(),
                ScoreManager::Instance->HighDistance, Count(trace, "\"event\":\"kill\""),
                Count(trace, "\"event\":\"contact\""));
}

TEST_F(BotRun, SameSeedSameRun) {
    const std::string first = Run(40);
    TearDown();
    SetUp();
    const std::string second = Run(40);
    EXPECT_GT(Count(first, "\"event\":\"hop\""), 10);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace vorna
