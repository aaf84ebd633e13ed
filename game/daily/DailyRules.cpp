/*
 * Keeps a daily run's tally while the main scene plays: the kill listener and Update fill kills
 * and landings. Update also ends the run through GameManager once time stands still in the Playing
 * state. DayRefused needs no instance and compares day numbers only.
 */
#include "game/daily/DailyRules.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"

namespace vorna {

std::string DailyRules::DayRefused(const DailyDate& day, const DailyDate& today) {
    if (day.DaysSinceEpoch() < kFirstDay.DaysSinceEpoch())
        return "the code's day " + day.ToString() + " is before the first daily run, " + kFirstDay.ToString();
    // With today at 2026-12-24, a code of the 25th passes and one of the 26th is refused.
    if (day.DaysSinceEpoch() > today.DaysSinceEpoch() + 1)
        return "the code's day " + day.ToString() + " has not come yet (today is " + today.ToString() +
               " UTC)";
    return "";
}

DailyRules& DailyRules::Install(Scene& scene) {
    GameObject* o = scene.CreateObject("DailyRules");
    return *o->AddComponent<DailyRules>();
}

void DailyRules::Awake() {
    Instance = this;
    landings.reserve(4096);
}

void DailyRules::OnEnable() {
    Listen(PlayerController::KillEnemy, [this](TypeEnemy, std::int32_t, std::int32_t) { ++kills; });
}

void DailyRules::Update() {
    if (const PlayerController* p = PlayerController::ins) {
        const auto& at = p->LocalPos;
        // Standing still adds nothing, so sixty frames on one square leave one entry, stamped with
        // the first.
        if (landings.empty() || landings.back().x != at[0] || landings.back().y != at[1])
            landings.push_back({frames, at[0], at[1]});
    }
    // Raised after the stamp: a landing in the first Update gets frame 0.
    ++frames;
    GameManager* gm = GameManager::Instance;
    // The offer freezes the game while the state stays Playing; decline it for the player.
    if (gm && gm->GameState() == GameState::Playing && Time::timeScale() == 0.0f) gm->Death();
}

void DailyRules::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace vorna
