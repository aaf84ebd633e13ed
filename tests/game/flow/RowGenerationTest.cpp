#include <array>
#include <cmath>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/flow/FlowFixture.h"

namespace vorna {
namespace {

class RowGeneration : public FlowFixture {
protected:
    /// Restarts the scene with another seed.
    void Fresh(std::uint64_t s) {
        scene.reset();
        Time::Reset();
        Random::Game().Seed(s);
        scene = std::make_unique<Scene>();
        tiles.clear();  // the last scene's, whose object count the new one may well match
        seenObjects = 0;
        Build();
    }
    /// Keeps the board needing a row each frame until `rows` rows were generated; calls
    /// `check(traceLine)` after each row.
    template <class F>
    void GenerateRows(int rows, F&& check) {
        std::string lines;
        TraceLog::CaptureInto(&lines);
        const int first = gm->rowIndex;
        int guard = 0;
        while (gm->rowIndex - first < rows && ++guard < rows * 3 + 50) {
            const int before = gm->rowIndex;
            lines.clear();
            StepAtRow(gm->rowIndex - gm->LocalRange + 1);
            if (gm->rowIndex == before) continue;
            ASSERT_EQ(gm->rowIndex, before + 1) << "one row per frame at most";
            nlohmann::json row;
            for (std::size_t start = 0; start < lines.size();) {
                std::size_t end = lines.find('\n', start);
                auto j = nlohmann::json::parse(lines.substr(start, end - start));
                if (j["event"] == "row") row = j;
                start = end + 1;
            }
            ASSERT_FALSE(row.is_null()) << "each row is traced";
            check(row);
            if (::testing::Test::HasFatalFailure()) return;
        }
        TraceLog::CaptureInto(nullptr);
        ASSERT_EQ(gm->rowIndex - first, rows);
    }
    /// The shade index of each active tile on a row, by lane (-1: no tile).
    std::array<int, 3> TilesOnRow(int row) {
        if (scene->ObjectCount() != seenObjects) {
            // The pool made more copies: look for tiles again.
            seenObjects = scene->ObjectCount();
            tiles.clear();
            for (const auto& owned : scene->Objects())
                if (owned && owned->name == "SquareGround") tiles.emplace_back(owned.get());
        }
        std::array<int, 3> out{-1, -1, -1};
        for (const Ref<GameObject>& t : tiles) {
            GameObject* o = t.Get();
            if (!o || !o->activeInHierarchy()) continue;
            const Vec3 p = o->transform.position();
            if (std::lround(p.z / 3.0f) != row) continue;
            const long lane = std::lround((p.x + 3.0f) / 3.0f);
            EXPECT_EQ(out[std::size_t(lane)], -1) << "two tiles on lane " << lane << " of row " << row;
            out[std::size_t(lane)] = o->GetComponent<SquareGroundController>()->Index;
        }
        return out;
    }
    std::vector<Ref<GameObject>> tiles;
    std::size_t seenObjects = 0;
};

TEST_F(RowGeneration, RulesHoldOverManySeeds) {
    for (std::uint64_t s = 1; s <= 20; ++s) {
        SCOPED_TRACE("seed " + std::to_string(s));
        Fresh(s);
        Step();  // start-up and the first twelve rows of tiles
        // Kept outside the callback because the rules compare a row with the one before; they
        // start afresh for each seed. A prevPhase of -1 means there is no earlier row to compare
        // with.
        int safeRun = 0, prevTraps = 0, prevPhase = -1, hazardRows = 0, enemies = 0, graves = 0, coins = 0;
        GenerateRows(2000, [&](const nlohmann::json& row) {
            const int r = row["row"];
            ASSERT_EQ(gm->RowMap.size(), 10u);
            const SquareRow& rec = gm->RowMap.back();
            // The record counts one lower than the trace: the row traced as r is stored with index
            // r - 1.
            EXPECT_EQ(rec.rowIndex, r - 1);
            int traps = 0, weak = 0, alive = 0;
            for (std::size_t i = 0; i < 3; ++i) {
                const SquareState st = rec.Squares[i];
                EXPECT_EQ(row["lanes"][i], std::string(SquareStateName(st)));
                // A type is traced exactly for the lanes that hold something; an empty lane has
                // null.
                EXPECT_EQ(row["types"][i].is_null(), st == SquareState::Non)
                    << "lane " << i << " of row " << r;
                traps += st == SquareState::Death;
                weak += st == SquareState::Weaken;
                alive += st == SquareState::Alive;
                coins += st == SquareState::Collected;
            }
            enemies += alive;
            graves += weak;
            if (row["kind"] == "safe") {
                EXPECT_LE(++safeRun, 3) << "row " << r;
                EXPECT_EQ(traps + weak, 0);
            } else {
                safeRun = 0;
                ++hazardRows;
                // Traps and graves together take at most two of the three lanes, so at least one
                // lane is free of both.
                EXPECT_LE(traps + weak, 2) << "row " << r;
                if (prevTraps == 2) {
                    EXPECT_LE(traps, 1) << "row " << r << " follows a row of two trap grounds";
                }
            }
            // The limit per row follows the ramp: two enemies while maxEnemy is 4 or less, three
            // after that.
            EXPECT_LE(alive, gm->maxEnemy <= 4 ? 2 : 3);
            prevTraps = traps;

            // Tiles: none under a trap ground, one on every other lane, shaded like a chessboard.
            const std::array<int, 3> tiles = TilesOnRow(r);
            int phase = -1;
            for (std::size_t x = 0; x < 3; ++x) {
                const bool trap = rec.Squares[x] == SquareState::Death;
                EXPECT_EQ(tiles[x] == -1, trap) << "lane " << x << " of row " << r;
                if (tiles[x] < 0) continue;
                // Folding the lane's parity into the shade gives one number per row: shades 0, 1,
                // 0 give phase 0 on every lane and 1, 0, 1 give phase 1. Equal phases within a row
                // and different ones between rows make the chessboard, and lanes without a tile
                // can be skipped.
                const int p = tiles[x] ^ int(x % 2);
                if (phase < 0) phase = p;
                EXPECT_EQ(p, phase) << "neighbouring lanes share a shade on row " << r;
            }
            if (phase >= 0 && prevPhase >= 0) {
                EXPECT_NE(phase, prevPhase) << "a lane keeps its shade into row " << r;
            }
            prevPhase = phase;
        });
        // The rules above must not hold only because nothing happened.
        EXPECT_GT(hazardRows, 400);
        EXPECT_GT(enemies, 100);
        EXPECT_GT(graves, 20);
        EXPECT_GT(coins, 20);
        EXPECT_GE(gm->CountGround, 0);
        EXPECT_GE(gm->CountEnemy, 0);
        if (HasFatalFailure()) return;
    }
}

TEST_F(RowGeneration, TheFirstRowComesOnTheSeventhFrameThatNeedsOne) {
    Build();
    Step();
    // At row 1 with rowIndex 8 the board reaches 7 rows ahead, one short, yet six frames pass
    // before the row is made. With rowIndex 9 it reaches 8 ahead and the need is met.
    for (int frame = 1; frame <= 6; ++frame) {
        StepAtRow(1);
        EXPECT_EQ(gm->rowIndex, 8) << "frame " << frame;
    }
    StepAtRow(1);
    EXPECT_EQ(gm->rowIndex, 9);
    StepAtRow(1);  // the board reaches eight rows ahead again: nothing more
    EXPECT_EQ(gm->rowIndex, 9);
}

TEST_F(RowGeneration, AfterFiveSafeCountsTheRowIsAHazardRow) {
    // With objectProb below every draw each row would be safe, unless the streak forbids it.
    for (auto [streak, kind] : {std::pair{4, "safe"}, {5, "hazard"}, {6, "hazard"}}) {
        SCOPED_TRACE(streak);
        Fresh(7);
        Step();
        gm->objectProb = -1;
        gm->continuousSafe = streak;
        // No countdown is left to wait for, so the row comes from the values just set.
        gm->queueSquareNumber = 0;
        std::string seen;
        GenerateRows(1, [&](const nlohmann::json& row) { seen = row["kind"]; });
        EXPECT_EQ(seen, kind);
    }
}

TEST_F(RowGeneration, ADrawnNonePlacesNothing) {
    Fresh(3);
    for (MapController* m : Maps()) {  // maps whose every pick is a drawn None
        m->normalEnemyList.clear();
        m->dangerEnemyList.clear();
        m->summonList.clear();
        m->powerUpList = {PowerUp::None};
    }
    gm->coinFrequency = 0;
    gm->powerUpFrequency = 1;
    const std::size_t health = ObjectPool::Instance->IdleCount("HealthPower");
    Step();
    GenerateRows(300, [&](const nlohmann::json& row) {
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(row["lanes"][i], "Collected");
    });
    EXPECT_EQ(gm->CountPower, 0);
    EXPECT_EQ(ObjectPool::Instance->IdleCount("HealthPower"), health);
}

TEST_F(RowGeneration, TheEnemyMinimumForcesAnEnemy) {
    // No enemy on the board and none in the previous row: the next pass places one whatever
    // the draw, as long as the chance is above zero.
    Fresh(11);
    for (MapController* m : Maps()) m->summonList.clear();
    Step();
    gm->enemyProb = 0.0001f;
    gm->objectProb = -1;  // safe rows
    gm->queueSquareNumber = 0;
    int placed = 0;
    GenerateRows(1, [&](const nlohmann::json& row) {
        for (std::size_t i = 0; i < 3; ++i) placed += row["lanes"][i] == "Alive";
    });
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(gm->CountEnemy, 1);
    ASSERT_EQ(gm->EnemyList.size(), 1u);
    EXPECT_EQ(gm->EnemyList[0]->transform.rotation().EulerAngles().y, 180.0f);
}

}  // namespace
}  // namespace vorna
