#include "game/flow/DailyRules.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"

namespace vorna {

DailyRules& DailyRules::Install(Scene& scene) {
    GameObject* o = scene.CreateObject("DailyRules");
    return *o->AddComponent<DailyRules>();
}

void DailyRules::Awake() { Instance = this; }

void DailyRules::OnEnable() {
    Listen(PlayerController::KillEnemy, [this](TypeEnemy, std::int32_t, std::int32_t) { ++kills; });
}

void DailyRules::Update() {
    GameManager* gm = GameManager::Instance;
    // The offer freezes the game while the state stays Playing; decline it for the player.
    if (gm && gm->GameState() == GameState::Playing && Time::timeScale() == 0.0f) gm->Death();
}

void DailyRules::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace vorna
