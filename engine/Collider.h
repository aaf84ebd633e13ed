#pragma once
#include "engine/Component.h"
#include "engine/Vec3.h"

namespace vorna {

// A trigger volume: a sphere or a box around `center` (in the object's local space, scaled by
// the object's scale). Colliders never push; they only report new overlaps.
class Collider : public Component {
public:
    enum class Shape { Sphere, Box };
    Shape shape = Shape::Box;
    Vec3 center{};
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere

    static Collider* MakeBox(Collider* c, Vec3 boxSize, Vec3 boxCenter = {}) {
        c->shape = Shape::Box;
        c->size = boxSize;
        c->center = boxCenter;
        return c;
    }
    static Collider* MakeSphere(Collider* c, float r, Vec3 sphereCenter = {}) {
        c->shape = Shape::Sphere;
        c->radius = r;
        c->center = sphereCenter;
        return c;
    }

    /// World-space bounds: centre and half extents of the enclosing box.
    void WorldBounds(Vec3& worldCenter, Vec3& halfExtents, float& worldRadius) const;
    std::uint32_t serial() const { return serial_; }

    void OnAttach() override;
    void OnDetach() override;

private:
    friend class TriggerSystem;
    std::uint32_t serial_ = 0;
    std::uint32_t systemIndex_ = 0;
};

}  // namespace vorna
