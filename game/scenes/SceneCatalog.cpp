#include "game/scenes/SceneCatalog.h"

#include "engine/Scene.h"

namespace vorna {

void SceneCatalog::RegisterAll() {
    // A placeholder board until the game's own builder lands.
    Scene::RegisterBuilder("Main", [](Scene& scene) { scene.CreateObject("GameManager"); });
}

}  // namespace vorna
