#pragma once
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec3.h"

namespace vorna {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 point{};
    float distance = 0;
};

// Finds the colliders that began to overlap this frame and tells both objects. Colliders are
// swept along Z (the board is a long strip), so the cost stays near linear.
class TriggerSystem {
public:
    void Add(Collider* c);
    void Remove(Collider* c);
    /// Step 7 of a frame: OnTriggerEnter for every pair that is new since the last step.
    void Step();
    /// The first enabled collider on an active object along the ray, within `maxDistance`;
    /// colliders on `ignore` and its children are not seen (a ray cast from inside oneself).
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 const GameObject* ignore = nullptr) const;
    std::size_t OverlapCount() const { return previous_.size(); }

private:
    struct Entry {
        Collider* collider;
        Vec3 center, half;
        float radius;
        float minZ, maxZ;
    };
    struct Contact {
        Ref<Collider> a, b;
    };
    std::vector<Collider*> colliders_;
    std::vector<Entry> entries_;
    std::vector<std::uint64_t> previous_, current_;
    std::vector<Contact> fresh_;
    std::uint32_t nextSerial_ = 1;
};

}  // namespace vorna
