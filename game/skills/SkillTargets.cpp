/*
 * Picks what the next shot aims at from the front of the game manager's enemy list, which TakeAim
 * also trims as it goes.
 */
#include "game/skills/SkillTargets.h"

#include "engine/GameObject.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/GameManager.h"

namespace vorna {

bool SkillTargets::HasEnemy() {
    return GameManager::Instance && !GameManager::Instance->EnemyList.empty();
}

GameObject* SkillTargets::TakeAim() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return nullptr;
    auto& list = gm->EnemyList;
    // Entries of enemies already gone are dropped on the way.
    while (!list.empty() && !list.front()) list.erase(list.begin());
    if (list.empty()) return nullptr;
    GameObject* target = list.front().Get();
    const EnemyController* enemy = target->GetComponent<EnemyController>();
    // The entry goes before the shot lands: 1 hit point is handed out once, 3 stay at the front.
    if (!enemy || enemy->HealthPoint <= 1) list.erase(list.begin());
    return target;
}

}  // namespace vorna
