/*
 * Pays a coin on a lucky attack: the attack event is subscribed in the delayed load, so attacks in
 * the first 0.1 s draw nothing.
 */
#include "game/skills/BountyPassiveController.h"

#include "game/player/CoinManager.h"
#include "game/player/PlayerController.h"

namespace vorna {

void BountyPassiveController::LoadSkillIndex() {
    Listen(PlayerController::AttackEnemy, [this] { DoPassiveSkill(); });
    StartRoutine(InvokeBuffPack("Bounty", "1", false));
}

void BountyPassiveController::DoPassiveSkill() {
    if (!DrawChance()) return;
    if (CoinManager* coins = CoinManager::Instance) coins->AddCoins(1);
}

}  // namespace vorna
