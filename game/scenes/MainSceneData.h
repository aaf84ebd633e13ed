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
#include "game/core/ObjectDescription.h"
#include "game/core/PoolTypeNames.h"
#include "game/core/SkillTreeDesign.h"
#include "game/flow/FlowData.h"
#include "game/quests/QuestsData.h"

namespace vorna {

class SpriteBook;

struct MainSceneData {
    /// An object description (template or scene object) with where it stands, for messages.
    using ObjectDescription = vorna::ObjectDescription;
    struct Template {
        ObjectDescription def;
        std::int32_t amountToBuffer = 0;
    };
    using Map = FlowData::Map;
    using Tuning = FlowData::Tuning;
    using Materials = FlowData::Materials;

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
    std::vector<ObjectDescription> templatesToCreate;
    /// The characters' skill trees ("skills.json"; its skill templates join templatesToCreate).
    std::vector<SkillTreeDesign> skillTrees;
    ObjectDescription player;
    std::vector<ObjectDescription> sceneObjects;
    std::vector<ObjectDescription> screens;
    using Quests = QuestsData;
    Quests quests;
};

}  // namespace vorna
