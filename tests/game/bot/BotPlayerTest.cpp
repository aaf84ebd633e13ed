// The built-in player: its planner on a drawn board, and whole headless runs of the main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/bot/BotPlayer.h"
#include "game/core/TraceLog.h"
#include "game/flow/GameManager.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"
#include "game/scenes/SceneCatalog.h"
#include "game/world/MoveVerGroundController.h"
#include "game/world/SelfDestroy.h"
#include "support/ShippedSceneFixture.h"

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

TEST(BotPlanner, LanceCycleRestsMovesAndRests) {
    BotPlayer::LanceCycle l;  // raised, resting for one more second, then sinking
    l.height = 1.5f;
    l.phaseEnd = 1.0f;
    l.dir = -1;
    const struct {
        float t, height;
    } cases[] = {{0.5f, 1.5f},   {1.25f, 0.75f}, {1.6f, -0.1f}, {3.4f, -0.1f},
                 {3.75f, 0.65f}, {4.1f, 1.5f},   {6.0f, 1.5f}};
    for (const auto& c : cases) EXPECT_NEAR(l.HeightAt(c.t), c.height, 1e-3f) << "at " << c.t << " s";
}

// A moving lance on a tile, as the game's data builds it: its deadly box 2.4 wide and 1.2 tall
// above the part's pivot, the part raised by 1.5 or sunk to -0.1.
void AddLance(BotPlayer::View& v, int lane, int row, bool raised, float restLeft) {
    BotPlayer::LanceCycle& l = v.lances[std::size_t(v.lanceCount)];
    l.height = raised ? 1.5f : -0.1f;
    l.dir = raised ? -1 : 1;
    l.phaseEnd = restLeft;
    BotPlayer::Box b;
    b.lo = {3.0f * float(lane) - 4.2f, l.height, 3.0f * float(row) - 1.2f};
    b.hi = {3.0f * float(lane) - 1.8f, l.height + 1.2f, 3.0f * float(row) + 1.2f};
    b.lance = std::int8_t(v.lanceCount++);
    v.AddBox(b);
    v.Set(lane, row, Cell::Trap);
}

TEST(BotPlanner, KeepsOffARaisedLanceBesideItsHop) {
    // A coin on lane 0 ahead; the left hop to it passes the corner of the lance tile (0, 0).
    BotPlayer::View raised = Board(0, {{F, F, F}, {P, F, F}, {F, F, F}});
    AddLance(raised, 0, 0, true, 2.0f);
    EXPECT_EQ(BotPlayer::Plan(raised, At(1, 0)), Move::Right);
    BotPlayer::View sunk = Board(0, {{F, F, F}, {P, F, F}, {F, F, F}});
    AddLance(sunk, 0, 0, false, 2.0f);
    sunk.boxes[0].hi.y = 0.1f;  // sunk below the tile, as the lance ground's data has it
    sunk.boxes[0].lo.y = -1.1f;
    EXPECT_EQ(BotPlayer::Plan(sunk, At(1, 0)), Move::Left);
}

TEST(BotPlanner, StandsWhileAProjectileComesDownWhereItWouldLand) {
    // Lane 0 ahead is a trap; lane 2 is marked, the projectile due as the hop would land there.
    BotPlayer::View soon = Board(1, {{T, F, F}, {F, F, F}, {F, F, F}});
    soon.AddStrike(2, 1, 0.2f, 0.8f);
    EXPECT_EQ(BotPlayer::Plan(soon, At(1, 0)), Move::None);
    // Due later, when the character has long moved on: it goes.
    BotPlayer::View later = Board(1, {{T, F, F}, {F, F, F}, {F, F, F}});
    later.AddStrike(2, 1, 2.0f, 2.6f);
    EXPECT_EQ(BotPlayer::Plan(later, At(1, 0)), Move::Right);
}

TEST(BotPlanner, KeepsOffAStrongEnemyWhosePushBackMayCrossATrap) {
    // From lane 2 a right hop wraps onto a strong enemy on lane 0; the push-back may fly home
    // straight across lane 1, over the spikes there, so the bot does not take that blow.
    const auto board = [](bool spikes) {
        BotPlayer::View v = Board(0, {{F, F, F}, {E, F, F}, {F, F, F}, {F, F, F}});
        v.Set(0, 1, Cell::Enemy, 2);
        if (spikes) {
            v.AddBox({{-1.2f, 0.2f, -1.2f}, {1.2f, 1.4f, 1.2f}});  // the lance trap's spikes on (1, 0)
            v.Set(1, 0, Cell::Trap);
        }
        return v;
    };
    EXPECT_EQ(BotPlayer::Plan(board(false), At(2, 0)), Move::Right) << "a strong enemy is worth the blows";
    EXPECT_EQ(BotPlayer::Plan(board(true), At(2, 0)), Move::Left);
}

// The whole game, headless, with the bot at the controls.
class BotRun : public ShippedSceneFixture {
protected:
    BotRun() : ShippedSceneFixture(false) {}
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

// The bot knows a lance's cycle only from watching it: half a second after each look, the lances
// of the board stand where it expected them.
TEST_F(BotRun, ItsLanceCycleFollowsTheLancesOfTheBoard) {
    scene->LoadSceneNow("Main");
    BotPlayer& bot = BotPlayer::Install(*scene, 7);
    struct Guess {
        float x, z, height;
        double due;
    };
    std::vector<Guess> guesses;
    const auto actual = [&](const Guess& g, float& height) {
        for (const auto& o : scene->Objects()) {
            if (!o || !o->activeInHierarchy() || !o->CompareTag("Hazard") || !o->parent()) continue;
            const auto* mover = o->parent()->GetComponent<MoveVerGroundController>();
            const Vec3 at = o->transform.position();
            if (!mover || std::fabs(at.x - g.x) > 0.1f || std::fabs(at.z - g.z) > 0.1f) continue;
            height = at.y - o->parent()->transform.position().y;
            return true;
        }
        return false;
    };
    int checked = 0, wrong = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        Step();
        for (auto g = guesses.begin(); g != guesses.end();) {
            if (Time::time() < g->due) {
                ++g;
                continue;
            }
            float height = 0;
            if (actual(*g, height)) {
                ++checked;
                if (std::fabs(height - g->height) > 0.2f) ++wrong;
            }
            g = guesses.erase(g);
        }
        const PlayerController* p = PlayerController::ins;
        if (!p || Time::timeScale() != 1.0f) continue;
        BotPlayer::View v;
        bot.ReadBoard(p->LocalPos[1] - 1, v);
        for (int i = 0; i < v.boxCount; ++i) {
            const BotPlayer::Box& b = v.boxes[std::size_t(i)];
            if (b.lance < 0) continue;
            const float ahead = 0.5f;
            guesses.push_back({(b.lo.x + b.hi.x) / 2, (b.lo.z + b.hi.z) / 2,
                               v.lances[std::size_t(b.lance)].HeightAt(ahead), Time::time() + ahead});
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(wrong, 0) << wrong << " of " << checked << " guesses were off";
}

// Each aim marker that a ranged enemy lays is, for the bot, a tile that turns deadly when the
// marker's projectile comes down: the marker lies until then.
TEST_F(BotRun, ReadsAimMarkersAsTilesStruckWhenTheyExpire) {
    scene->LoadSceneNow("Main");
    BotPlayer& bot = BotPlayer::Install(*scene, 7);
    struct Marker {
        const GameObject* object;
        int lane, row;
        double expires;
    };
    std::vector<Marker> markers;
    int checked = 0, missed = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        Step();
        const double now = Time::time();
        std::vector<Marker> live;
        for (const auto& o : scene->Objects()) {
            if (!o || !o->activeInHierarchy() || o->name != "AimEffect") continue;
            const Vec3 at = o->transform.position();
            const int lane = int(std::lround(at.x / 3 + 1)), row = int(std::lround(at.z / 3));
            const auto old = std::find_if(markers.begin(), markers.end(),
                                          [&](const Marker& m) { return m.object == o.get(); });
            const auto* sd = o->GetComponent<SelfDestroy>();
            ASSERT_NE(sd, nullptr);
            live.push_back(old != markers.end() ? *old : Marker{o.get(), lane, row, now + sd->timeDestroy});
        }
        markers = live;
        const PlayerController* p = PlayerController::ins;
        if (!p || Time::timeScale() != 1.0f) continue;
        BotPlayer::View v;
        bot.ReadBoard(p->LocalPos[1] - 1, v);
        for (const Marker& m : markers) {
            if (m.row < v.firstRow || m.row >= v.firstRow + BotPlayer::View::kRows) continue;
            ++checked;
            bool found = false;
            for (int i = 0; i < v.boxCount; ++i) {
                const BotPlayer::Box& b = v.boxes[std::size_t(i)];
                const float x = 3.0f * float(m.lane) - 3.0f, z = 3.0f * float(m.row);
                found |= b.lo.x < x && x < b.hi.x && b.lo.z < z && z < b.hi.z && b.to < 100 &&
                         b.from < float(m.expires - now) && float(m.expires - now) < b.to;
            }
            missed += !found;
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(missed, 0) << "of " << checked;
}

TEST_F(BotRun, SameSeedSameRun) {
    const std::string first = Run(40);
    TearDown();
    SetUp();
    const std::string second = Run(40);
    EXPECT_GT(Count(first, "\"event\":\"hop\""), 10);
    // The first line that differs, rather than two whole traces.
    std::size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    const std::size_t line = first.rfind('\n', at) == std::string::npos ? 0 : first.rfind('\n', at) + 1;
    EXPECT_EQ(first.size(), second.size());
    EXPECT_EQ(first.substr(line, first.find('\n', at) - line),
              second.substr(line, second.find('\n', at) - line));
}

}  // namespace
}  // namespace vorna
