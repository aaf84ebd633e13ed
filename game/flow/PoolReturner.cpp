/*
 * Polls from a coroutine begun at each enable until the player has left the object behind, then
 * settles the generator's bookkeeping before giving the object up.
 */
#include "game/flow/PoolReturner.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"

namespace vorna {

void PoolReturner::OnEnable() {
    StartRoutine(ReturnRoutine());
}

Routine PoolReturner::ReturnRoutine() {
    // The pool activates an object before its taker positions it, so an immediate check could read
    // the old place.
    co_await Wait::Seconds(0.02f);
    for (;;) {
        GameManager* manager = GameManager::Instance;
        // At the default distance, an object at z 30 stays at player z 42 and goes beyond it.
        if (manager && manager->PlayerZ() > transform().position().z + distance) {
            switch (kind) {
                case Kind::Enemy: {
                    manager->CountEnemy -= 1;
                    auto& list = manager->EnemyList;
                    list.erase(std::remove(list.begin(), list.end(), Ref<GameObject>(gameObject())),
                               list.end());
                    break;
                }
                case Kind::Ground:
                    manager->CountGround -= 1;
                    break;
                case Kind::Power:
                    manager->CountPower -= 1;
                    break;
                case Kind::None:
                    break;
            }
            if (ObjectPool* pool = ObjectPool::Instance)
                pool->PoolObject(gameObject());
            else
                gameObject()->SetActive(false);
            // Ending here lowers the counter at most once per enable.
            co_return;
        }
        co_await Wait::Seconds(0.1f);
    }
}

}  // namespace vorna
