// The map sequence and the difficulty ramp of GameManager.
#include "engine/Color.h"
#include "engine/render/Material.h"
#include "game/core/TraceLog.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/world/BackGroundScrollerController.h"

namespace vorna {

// Sets five evenly spaced thresholds for each chance, the last at its ceiling. From 0.3 with
// ceiling 0.7 they are 0.38, 0.46, 0.54, 0.62 and 0.7. StepRamp compares the growing chances with
// them, so a rebuild in the middle of a run would respace the remaining thresholds from the raised
// values.
void GameManager::BuildBoards() {
    for (int i = 0; i < 5; ++i) {
        groundBoard[std::size_t(i)] = objectProb + (maxObjectProb - objectProb) * float(i + 1) / 5.0f;
        enemyBoard[std::size_t(i)] = enemyProb + (maxEnemyProb - enemyProb) * float(i + 1) / 5.0f;
    }
}

// A channel of 0.5 comes out as 0.3.
Color GameManager::DarkShade(Color c) {
    return Color::Lerp(c, Color::Black(), 0.4f);
}

// Tile slot 0 takes the plain colour, slot 1 and both strips the dark shade. Unset materials are
// skipped.
void GameManager::ColorSet(bool sub, Color color) {
    const Color dark = DarkShade(color);
    std::array<Material*, 2>& tiles = sub ? squareGroundMaterialSub : squareGroundMaterial;
    if (tiles[0]) tiles[0]->SetColor("_Color", color);
    if (tiles[1]) tiles[1]->SetColor("_Color", dark);
    if (Material* hor = sub ? groundHorMaterialSub : groundHorMaterial) hor->SetColor("_Color", dark);
    if (Material* ver = sub ? groundVerMaterialSub : groundVerMaterial) ver->SetColor("_Color", dark);
}

void GameManager::CheckMapChange() {
    const std::int32_t row = PlayerRow();
    // The milestone row itself still belongs to the old map: with stoneMiles at 24 the change
    // comes at row 25.
    if (row <= stoneMiles || MapController.empty()) return;
    MapIndex += 1;
    // After the last map the sequence starts over.
    if (MapIndex >= int(MapController.size())) MapIndex = 0;
    ::vorna::MapController* map = MapController[std::size_t(MapIndex)];
    CurrentMap = map->mapName;
    // Added to the old milestone, not to the player's row, so a late check does not shift later
    // changes. A length of 3 adds 24 rows.
    stoneMiles += map->mapLength * mapLengthUnit;
    // Row generation pauses until the background has moved its next segment in.
    if (!bgController) bgController = BackGroundScrollerController::Instance.Get();
    if (BackGroundScrollerController* bg = bgController.Get())
        queueSquareNumber = bg->LocalPos + bg->Length - row;
    else
        queueSquareNumber = 0;
    // Tiles laid from now on take the other set; the set in use keeps the old colours.
    ColorSet(!IsChangeColor, map->ColorGround);
    // Flipped only after ColorSet, which needs the old value to find the set not in use.
    IsChangeColor = !IsChangeColor;
    if (TraceLog::Enabled())
        TraceLog::Emit("map", {{"map", MapNameText(CurrentMap)},
                               {"row", row},
                               {"index", MapIndex},
                               {"stoneMiles", stoneMiles}});
    // Raised last, so subscribers already see the new map, milestone and material set.
    if (ChangeGround.HasSubscribers()) ChangeGround.Raise();
}

void GameManager::StepRamp() {
    const std::int32_t row = PlayerRow();
    // One step for each new furthest row: going back earns nothing, and a jump over several rows
    // still gives one step. A positive queueSquareNumber holds the ramp back too.
    if (queueSquareNumber > 0 || row <= highLocalY) return;
    // Each ceiling is tested before the addition, so a value may end one step above it.
    if (bleedSpeed < maxBleedSpeed) bleedSpeed += bleedUpIndex;
    if (objectProb < maxObjectProb) objectProb += objectUpIndex;
    if (enemyProb < maxEnemyProb) enemyProb += enemyUpIndex;
    ::vorna::MapController* map = CurrentMapController();
    // Without a current map, or on one with no danger enemies, this chance stands still.
    if (dangerEnemyProb < maxDangerEnemyProb && map && !map->dangerEnemyList.empty())
        dangerEnemyProb += dangerEnemyUpIndex;
    bool groundPassed = false, enemyPassed = false;
    // The index test comes first because the pointer ends at 5, past the array. With the default
    // tuning the first threshold, 0.38, takes about 8 steps.
    if (pointerGround < 5 && objectProb >= groundBoard[std::size_t(pointerGround)]) {
        minTrap += 1;
        maxTrap += 2;
        pointerGround += 1;
        groundPassed = true;
    }
    if (pointerEnemy < 5 && enemyProb >= enemyBoard[std::size_t(pointerEnemy)]) {
        // Only the second and fourth thresholds raise the minimum, so 1 ends at 3 while maxEnemy
        // goes from 2 to 7.
        if (pointerEnemy % 2 == 1) minEnemy += 1;
        maxEnemy += 1;
        pointerEnemy += 1;
        enemyPassed = true;
    }
    highLocalY = row;
    rampSteps += 1;
    if (TraceLog::Enabled())
        TraceLog::Emit("ramp", {{"step", rampSteps},
                                {"row", row},
                                {"bleedSpeed", bleedSpeed},
                                {"objectProb", objectProb},
                                {"enemyProb", enemyProb},
                                {"dangerEnemyProb", dangerEnemyProb},
                                {"minTrap", minTrap},
                                {"maxTrap", maxTrap},
                                {"minEnemy", minEnemy},
                                {"maxEnemy", maxEnemy},
                                {"groundBoard", groundPassed},
                                {"enemyBoard", enemyPassed}});
}

}  // namespace vorna
