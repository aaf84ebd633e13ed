/*
 * Answers the player's questions from the game manager, the object pool and the ad bridge. Their
 * instances are looked up again at every call and not kept here, so one that appears or goes
 * between two calls is noticed at once. Where an instance is missing, the call falls back to a
 * fixed value, null or a simpler action.
 */
#include "game/player/GameManagerWorld.h"

#include "engine/GameObject.h"
#include "game/enemies/FiredObjectController.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"

namespace vorna {

bool GameManagerWorld::IsPlaying() const {
    return GameManager::Instance && GameManager::Instance->GameState() == GameState::Playing;
}

bool GameManagerWorld::IsGameOver() const {
    return GameManager::Instance && GameManager::Instance->GameState() == GameState::GameOver;
}

float GameManagerWorld::BleedSpeed() const {
    return GameManager::Instance ? GameManager::Instance->bleedSpeed : 5.0f;
}
float GameManagerWorld::ManaRegen() const {
    return GameManager::Instance ? GameManager::Instance->manaRegen : 5.0f;
}
std::int32_t GameManagerWorld::ExperienceUp() const {
    return GameManager::Instance ? GameManager::Instance->experienceUp : 250;
}
std::int32_t GameManagerWorld::LevelMax() const {
    return GameManager::Instance ? GameManager::Instance->levelMax : 30;
}
std::int32_t GameManagerWorld::MaxStepReset() const {
    return GameManager::Instance ? GameManager::Instance->maxStepReset : 10;
}
std::int32_t GameManagerWorld::MaxBonusXP() const {
    return GameManager::Instance ? GameManager::Instance->maxBonusXP : 50;
}

void GameManagerWorld::GameOver() {
    if (GameManager::Instance) GameManager::Instance->GameOver();
}

// Null without a pool, so the caller has to check the result.
GameObject* GameManagerWorld::TakeFromPool(std::string_view type) {
    return ObjectPool::Instance ? ObjectPool::Instance->GetObjectForType(type) : nullptr;
}

void GameManagerWorld::ReturnToPool(GameObject& object) {
    // Without a pool the object is only switched off, not destroyed.
    if (ObjectPool::Instance)
        ObjectPool::Instance->PoolObject(&object);
    else
        object.SetActive(false);
}

bool GameManagerWorld::IsAimedAtPlayer(const GameObject& projectile) const {
    const auto* shot = projectile.GetComponent<FiredObjectController>();
    // An object without a FiredObjectController counts as not aimed.
    return shot && shot->TargetTag == "Player";
}

void GameManagerWorld::ShowRewardedVideo(int purpose) {
    // Stored first, so the purpose is in place when ShiPinShow runs; it is stored even when there
    // is no bridge instance.
    AndroidAdBridge::ShiPin_Id = purpose;
    if (AndroidAdBridge::Instance) AndroidAdBridge::Instance->ShiPinShow();
}

}  // namespace vorna
