#include "game/scenes/SceneCatalog.h"

#include "engine/Scene.h"
#include "game/enemies/EnemiesCatalog.h"
#include "game/flow/FlowCatalog.h"
#include "game/player/PlayerCatalog.h"
#include "game/ui/UiCatalog.h"
#include "game/world/WorldCatalog.h"

namespace vorna {

void SceneCatalog::RegisterAll() {
    FlowCatalog::RegisterBehaviours();
    PlayerCatalog::RegisterBehaviours();
    WorldCatalog::RegisterBehaviours();
    EnemiesCatalog::RegisterBehaviours();
    UiCatalog::RegisterBehaviours();
    // A placeholder board until the game's own builder lands.
    Scene::RegisterBuilder("Main", [](Scene& scene) { scene.CreateObject("GameManager"); });
}

}  // namespace vorna
