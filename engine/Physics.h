#pragma once
#include "engine/Scene.h"
#include "engine/TriggerSystem.h"

namespace vorna {

// Ray queries against the active scene's colliders.
struct Physics {
    /// The first collider along the ray within maxDistance, not counting those on `ignore` and
    /// its children; false if none.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = 1e30f,
                        const GameObject* ignore = nullptr) {
        Scene* s = Scene::Active();
        return s && s->triggers().Raycast(origin, direction, maxDistance, hit, ignore);
    }
};

}  // namespace vorna
