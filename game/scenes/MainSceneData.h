#pragma once
// The data of the scene "Main", read from the asset folder and checked once at start-up:
// the managers' tuning, the maps, the pool templates and the scene's own objects.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "game/core/PoolTypeNames.h"
#include "game/core/SkillTreeDesign.h"
#include "game/core/ObjectSpec.h"
#include "game/quests/QuestsData.h"

namespace vorna {

class SpriteBook;

struct MainSceneData {
    /// An object description (template or scene object) with where it stands, for messages.
    using ObjectSpec = vorna::ObjectSpec;
    struct Template {
        ObjectSpec def;
        std::int32_t amountToBuffer = 0;
    };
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

    std::string dir;
    /// The pictures of the UI ("sprites/"), checked against every sprite name of the data.
    std::shared_ptr<const SpriteBook> sprites;
    Tuning tuning;
    Materials materials;
    std::int32_t defaultBufferAmount = 3;
    /// Seconds before an unanswered simulated video answers by itself, and how.
    float adAutoDelay = 1.0f;
    bool adAutoWatch = true;
    /// Whether the simulated ad service wants the cross-promotion element shown.
    bool adPromotion = false;
    std::vector<Map> maps;
    std::vector<Template> templates;
    std::vector<ObjectSpec> templatesToCreate;
    /// The characters' skill trees ("skills.json"; its skill templates join templatesToCreate).
    std::vector<SkillTreeDesign> skillTrees;
    ObjectSpec player;
    std::vector<ObjectSpec> sceneObjects;
    std::vector<ObjectSpec> screens;
    using Quests = QuestsData;
    Quests quests;
};

}  // namespace vorna
