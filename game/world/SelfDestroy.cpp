/*
 * Starts a timer at each activation and pools the object when it runs out, if a pool exists.
 */
#include "game/world/SelfDestroy.h"

#include "engine/GameObject.h"
#include "game/flow/ObjectPool.h"

namespace vorna {

void SelfDestroy::OnEnable() {
    StartRoutine(ReturnLater());
}

Routine SelfDestroy::ReturnLater() {
    co_await Wait::Seconds(timeDestroy);
    if (ObjectPool* pool = ObjectPool::Instance) pool->PoolObject(gameObject());
}

}  // namespace vorna
