/*
 * Forwards requests from board objects to the game manager, the object pool and the player, so
 * callers need no null checks of their own. The manager and pool are looked up again on each call
 * and nothing is cached, which lets calls made before they exist or after they are gone fall back
 * to null, false or no action. Position queries work on a player reference held by the caller.
 */
#include "game/world/BoardAccess.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"

namespace vorna {

PlayerController* BoardAccess::Player() {
    if (GameManager* gm = GameManager::Instance) {
        if (PlayerController* p = gm->playerController.Get()) return p;
    }
    return PlayerController::ins;
}

PlayerController* BoardAccess::PlayerByTag(const Scene& scene) {
    if (GameObject* o = scene.FindWithTag("Player"))
        if (auto* p = o->GetComponent<PlayerController>()) return p;
    return Player();
}

// On false, z is left untouched, so callers must test the result before using it.
bool BoardAccess::PlayerZ(const Ref<PlayerController>& player, float& z) {
    PlayerController* p = player.Get();
    if (!p) return false;
    z = p->transform().position().z;
    return true;
}

// The comparison is strict and signed: with distance 12 and the object at Z 5, a player at 17 has
// not passed it, one at 17.5 has. A missing player counts as not passed.
bool BoardAccess::PlayerPassed(const Ref<PlayerController>& player, const Transform& t, float distance) {
    float z = 0;
    return PlayerZ(player, z) && z - t.position().z > distance;
}

bool BoardAccess::PlayerPosition(const Ref<PlayerController>& player, Vec3& out) {
    PlayerController* p = player.Get();
    if (!p) return false;
    out = p->transform().position();
    return true;
}

void BoardAccess::ReturnToPool(GameObject& object) {
    if (ObjectPool* pool = ObjectPool::Instance) {
        pool->PoolObject(&object);
        return;
    }
    object.SetActive(false);
}

GameObject* BoardAccess::TakeFromPool(std::string_view type) {
    if (ObjectPool* pool = ObjectPool::Instance) return pool->GetObjectForType(type);
    return nullptr;
}

// The count has no floor at zero, so call this once per object leaving play.
void BoardAccess::LowerCountPower() {
    if (GameManager* gm = GameManager::Instance) gm->CountPower -= 1;
}

void BoardAccess::LowerCountGround() {
    if (GameManager* gm = GameManager::Instance) gm->CountGround -= 1;
}

void BoardAccess::LowerCountEnemy() {
    if (GameManager* gm = GameManager::Instance) gm->CountEnemy -= 1;
}

// Matches by address and erases one entry, so a repeated call finds nothing and changes nothing.
void BoardAccess::RemoveEnemy(GameObject& enemy) {
    if (GameManager* gm = GameManager::Instance) {
        auto& list = gm->EnemyList;
        auto it = std::find(list.begin(), list.end(), &enemy);
        if (it != list.end()) list.erase(it);
    }
}

bool BoardAccess::IsChangeColor() {
    if (GameManager* gm = GameManager::Instance) return gm->IsChangeColor;
    return false;
}

Material* BoardAccess::GroundMaterial(bool sub, int index) {
    // The range check comes before the array access; 0 and 1 are the only valid elements.
    if (index < 0 || index > 1) return nullptr;
    if (GameManager* gm = GameManager::Instance)
        return sub ? gm->squareGroundMaterialSub[index] : gm->squareGroundMaterial[index];
    return nullptr;
}

}  // namespace vorna
