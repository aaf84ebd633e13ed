#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "game/core/PoolTypeNames.h"

namespace vorna {

// The flow's sections of the scene data: the maps, the game manager's tuning and the tile
// materials, as FlowCatalog reads them.
struct FlowData {
    struct Map {
        MapName mapName = MapName::Forest;
        std::int32_t mapLength = 3;
        Color ColorGround = Color::White();
        std::vector<NormalEnemyName> normalEnemyList;
        std::vector<DangerEnemyName> dangerEnemyList;
        std::vector<GroundName> trapList;
        std::vector<summonName> summonList;
        std::vector<PowerUp> powerUpList;
    };
    /// The game manager's tuning numbers (the defaults are the manager's own).
    struct Tuning {
        std::int32_t targetFrameRate = 30, levelMax = 30, experienceUp = 250;
        float manaRegen = 5;
        std::int32_t maxStepReset = 10, maxBonusXP = 50;
        float coinFrequency = 0.1f, powerUpFrequency = 0.1f;
        float bleedSpeed = 5, bleedUpIndex = 0.02f, maxBleedSpeed = 10;
        float objectProb = 0.3f, objectUpIndex = 0.01f, maxObjectProb = 0.7f;
        float enemyProb = 0.3f, enemyUpIndex = 0.003f, maxEnemyProb = 0.7f;
        float dangerEnemyProb = 0.3f, dangerEnemyUpIndex = 0.005f, maxDangerEnemyProb = 0.7f;
        std::int32_t minTrap = 2, maxTrap = 4, minEnemy = 1, maxEnemy = 2, LocalRange = 8;
    };
    /// Names of the shared materials of the two ground sets.
    struct Materials {
        std::array<std::string, 2> squareGroundMaterial{"GroundLight", "GroundDark"};
        std::array<std::string, 2> squareGroundMaterialSub{"GroundSubLight", "GroundSubDark"};
        std::string groundHorMaterial = "GroundHor", groundHorMaterialSub = "GroundHorSub";
        std::string groundVerMaterial = "GroundVer", groundVerMaterialSub = "GroundVerSub";
    };
};

}  // namespace vorna
