/*
 * Drives the game manager row by row and checks what changes with distance: the current map, the
 * material set in use and the difficulty ramp. Each test of the sequence builds the scene, pins
 * the first map, then feeds rows through StepAtRow and reads the manager's fields afterwards. Map
 * changes are also checked from outside, through the ChangeGround event and the captured trace, so
 * field, event and trace must agree on the same rows.
 */
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Material.h"
#include "game/core/PoolTypeNames.h"
#include "game/flow/FlowFixture.h"

namespace vorna {
namespace {

// Map lengths have to be edited before StartOnFirstMap, which works out the end of the map from
// them, and it needs the controllers that Build provides.
class MapSequence : public FlowFixture {
protected:
    /// Starts on the first map whatever the start-up drew.
    void StartOnFirstMap() {
        gm->MapIndex = 0;
        gm->CurrentMap = gm->MapController[0]->mapName;
        // The last row that still belongs to the map; the change comes one row later.
        gm->stoneMiles = gm->MapController[0]->mapLength * GameManager::mapLengthUnit;
    }
    /// Lets the countdown run out at row 1 so the ramp steps from then on.
    void WarmUp() {
        Step();
        while (gm->queueSquareNumber > 0) StepAtRow(1);
    }
};

TEST_F(MapSequence, MapsChangeAtTheirLengthsAndAlternateTheMaterialSets) {
    Build();
    StartOnFirstMap();
    Step();
    ASSERT_GE(gm->MapController.size(), 3u);
    const MapController& a = *gm->MapController[0];
    const MapController& b = *gm->MapController[1];
    const MapController& c = *gm->MapController[2];
    // With a unit of 8, a map of length 1 covers rows up to 8 and the next map begins on row 9.
    const int firstChange = a.mapLength * GameManager::mapLengthUnit + 1;
    const int secondChange = firstChange + b.mapLength * GameManager::mapLengthUnit;
    std::string lines;
    TraceLog::CaptureInto(&lines);
    std::vector<int> changeRows;
    std::vector<MapName> maps;
    // The handler reads CurrentMap while the event is raised, so the new map must already be set
    // by then.
    EventToken t = GameManager::ChangeGround.Subscribe([&] {
        changeRows.push_back(gm->PlayerRow());
        maps.push_back(gm->CurrentMap);
    });
    // The four extra rows would show a change that was raised twice.
    for (int row = 1; row <= secondChange + 4; ++row) {
        StepAtRow(row);
        if (row == firstChange) {
            EXPECT_TRUE(gm->IsChangeColor);
            EXPECT_EQ(gm->squareGroundMaterialSub[0]->color, b.ColorGround);
            EXPECT_EQ(gm->squareGroundMaterialSub[1]->color, GameManager::DarkShade(b.ColorGround));
            EXPECT_EQ(gm->groundHorMaterialSub->color, GameManager::DarkShade(b.ColorGround));
            EXPECT_EQ(gm->squareGroundMaterial[0]->color, a.ColorGround)
                << "the set in use keeps its colours";
        }
    }
    // The handler and the capture both point at locals of this test, so both are detached before
    // it ends.
    GameManager::ChangeGround.Unsubscribe(t);
    TraceLog::CaptureInto(nullptr);
    EXPECT_EQ(changeRows, (std::vector<int>{firstChange, secondChange}));
    std::vector<std::pair<std::string, int>> traced;
    int ramps = 0;
    // Relies on every traced line ending in a newline, as the next start is taken from its
    // position.
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = lines.find('\n', start);
        const auto j = nlohmann::json::parse(lines.substr(start, end - start));
        if (j["event"] == "map") traced.emplace_back(j["map"], j["row"]);
        ramps += j["event"] == "ramp";
        start = end + 1;
    }
    EXPECT_EQ(traced, (std::vector<std::pair<std::string, int>>{
                          {std::string(MapNameText(b.mapName)), firstChange},
                          {std::string(MapNameText(c.mapName)), secondChange}}));
    EXPECT_EQ(ramps, gm->rampSteps);
    EXPECT_EQ(maps, (std::vector<MapName>{b.mapName, c.mapName}));
    // The second change flips back to the first set, which only now takes new colours: those of
    // the third map.
    EXPECT_FALSE(gm->IsChangeColor);
    EXPECT_EQ(gm->squareGroundMaterial[0]->color, c.ColorGround);
    EXPECT_EQ(gm->stoneMiles, secondChange - 1 + c.mapLength * GameManager::mapLengthUnit);
}

TEST_F(MapSequence, TheDarkShadeIsFortyPercentTowardsBlack) {
    const Color d = GameManager::DarkShade(Color(0.5f, 1.0f, 0.25f, 0.5f));
    EXPECT_FLOAT_EQ(d.r, 0.3f);
    EXPECT_FLOAT_EQ(d.g, 0.6f);
    EXPECT_FLOAT_EQ(d.b, 0.15f);
    // Black is opaque, so alpha rises: 0.5 * 0.6 + 1 * 0.4 = 0.7.
    EXPECT_FLOAT_EQ(d.a, 0.7f);
}

TEST_F(MapSequence, ASingleMapFollowsItselfAndFlipsTheSet) {
    Build();
    // The scene's first map alone, one unit long.
    MapController* a = gm->MapController[0];
    a->mapLength = 1;
    gm->MapController = {a};
    StartOnFirstMap();
    Step();
    StepAtRow(9);
    EXPECT_EQ(gm->CurrentMap, a->mapName);
    EXPECT_TRUE(gm->IsChangeColor);
    EXPECT_EQ(gm->squareGroundMaterialSub[0]->color, a->ColorGround);
    // The end moves on by the map's own length: 8 + 8.
    EXPECT_EQ(gm->stoneMiles, 16);
}

TEST_F(MapSequence, TheRampPassesItsBoardsAtTheExpectedSteps) {
    Build();
    for (MapController* m : Maps()) m->mapLength = 1000;  // one map all along
    StartOnFirstMap();
    WarmUp();
    const float board[5] = {0.38f, 0.46f, 0.54f, 0.62f, 0.70f};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(gm->groundBoard[i], board[i], 1e-6f);
        EXPECT_NEAR(gm->enemyBoard[i], board[i], 1e-6f);
    }
    std::vector<int> groundSteps, enemySteps;
    int row = 1;
    while (gm->rampSteps < 260) {
        // Pointers are saved before the frame and the step count read after it, so each list holds
        // the step that moved the pointer.
        const int g = gm->pointerGround, e = gm->pointerEnemy;
        StepAtRow(++row);
        if (gm->pointerGround != g) groundSteps.push_back(gm->rampSteps);
        if (gm->pointerEnemy != e) enemySteps.push_back(gm->rampSteps);
        if (gm->rampSteps == 250) {
            EXPECT_NEAR(gm->bleedSpeed, 10.0f, 0.03f);
        }
    }
    // The boards lie 0.08 apart: the ground pointer moves every 8 steps, the enemy pointer every
    // 26 or 27.
    EXPECT_EQ(groundSteps, (std::vector<int>{9, 17, 25, 33, 41}));
    EXPECT_EQ(enemySteps, (std::vector<int>{27, 54, 81, 107, 134}));
    EXPECT_EQ(gm->minTrap, 7);
    EXPECT_EQ(gm->maxTrap, 14);
    EXPECT_EQ(gm->minEnemy, 3);
    EXPECT_EQ(gm->maxEnemy, 7);
    // The value may pass its maximum by up to one increment.
    EXPECT_LE(gm->bleedSpeed, gm->maxBleedSpeed + gm->bleedUpIndex);
    EXPECT_LE(gm->objectProb, gm->maxObjectProb + gm->objectUpIndex);
}

TEST_F(MapSequence, TheRampStepsOnlyForNewRowsAndNotWhilePaused) {
    Build();
    for (MapController* m : Maps()) {  // one calm map all along
        m->mapLength = 1000;
        m->dangerEnemyList.clear();
    }
    StartOnFirstMap();
    WarmUp();
    for (int row = 2; row <= 10; ++row) StepAtRow(row);
    const int steps = gm->rampSteps;
    StepAtRow(9);  // a hop back
    StepAtRow(10);
    EXPECT_EQ(gm->rampSteps, steps);
    EXPECT_FLOAT_EQ(gm->dangerEnemyProb, 0.3f) << "a map without danger enemies";

    // High enough to keep the countdown above zero, and so the ramp paused, for all five rows.
    gm->queueSquareNumber = 100;
    for (int row = 11; row <= 15; ++row) StepAtRow(row);
    EXPECT_EQ(gm->rampSteps, steps);
    gm->queueSquareNumber = 0;
    // Row 15 still counts as new, because the highest row is not taken over during the pause; the
    // jump from 10 to 15 then costs a single step.
    StepAtRow(15);
    EXPECT_EQ(gm->rampSteps, steps + 1) << "rows passed while paused are made up by one step";
    EXPECT_EQ(gm->highLocalY, 15);
}

}  // namespace
}  // namespace vorna
