/*
 * Fills the engine's registries in one call, the seven behaviour catalogs first and the two scene
 * builders after them.
 */
#include "game/scenes/SceneCatalog.h"

#include "engine/Scene.h"
#include "game/enemies/EnemiesCatalog.h"
#include "game/flow/FlowCatalog.h"
#include "game/player/PlayerCatalog.h"
#include "game/quests/QuestsCatalog.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SkillUpgradeSceneBuilder.h"
#include "game/skills/SkillsCatalog.h"
#include "game/ui/UiCatalog.h"
#include "game/world/WorldCatalog.h"

namespace vorna {

void SceneCatalog::RegisterAll() {
    FlowCatalog::RegisterBehaviours();
    PlayerCatalog::RegisterBehaviours();
    WorldCatalog::RegisterBehaviours();
    SkillsCatalog::RegisterBehaviours();
    EnemiesCatalog::RegisterBehaviours();
    QuestsCatalog::RegisterBehaviours();
    UiCatalog::RegisterBehaviours();
    MainSceneBuilder::Register();
    SkillUpgradeSceneBuilder::Register();
}

}  // namespace vorna
