/*
 * Turns a collider's local shape into world-space bounds, and keeps it registered with the scene's
 * trigger system from attach to detach.
 */
#include "engine/Collider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace vorna {

void Collider::WorldBounds(Vec3& worldCenter, Vec3& halfExtents, float& worldRadius) const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    worldCenter = t.TransformPoint(center);
    if (shape == Shape::Sphere) {
        // The largest axis wins, so the sphere stays round: radius 0.5 under scale (1, -3, 2)
        // gives 1.5.
        worldRadius = radius * std::fmax(s.x, std::fmax(s.y, s.z));
        halfExtents = {worldRadius, worldRadius, worldRadius};
        return;
    }
    // The box's axes turned by the rotation; the enclosing axis-aligned box holds them.
    Quat q = t.rotation();
    Vec3 h = Vec3::Scale(size, s) * 0.5f;
    Vec3 ax = q * Vec3{h.x, 0, 0}, ay = q * Vec3{0, h.y, 0}, az = q * Vec3{0, 0, h.z};
    // Summed absolute parts give the reach along each world axis: a 2x2x2 box turned 45 degrees
    // about y reaches about 1.41 in x and z.
    halfExtents = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                   std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                   std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    worldRadius = 0;
}

void Collider::OnAttach() {
    scene().triggers().Add(this);
}
void Collider::OnDetach() {
    scene().triggers().Remove(this);
}

}  // namespace vorna
