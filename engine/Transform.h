#pragma once
#include <string_view>

#include "engine/Quat.h"
#include "engine/Vec3.h"

namespace vorna {

class GameObject;

// Position, rotation and scale of an object relative to its parent; world values are derived
// through the parents on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg.x, deg.y, deg.z)); }
    Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { localRotation = Quat::Euler(deg.x, deg.y, deg.z); }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Moves by `delta` in world space.
    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    /// Rotates by Euler degrees about the local axes.
    void Rotate(Vec3 eulerDeg) {
        localRotation = localRotation * Quat::Euler(eulerDeg.x, eulerDeg.y, eulerDeg.z);
    }
    /// Turns to look at a world point.
    void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());

    /// The child found by name, or a path "a/b" of names; nullptr if none.
    Transform* Find(std::string_view path) const;

private:
    GameObject& owner_;
};

}  // namespace vorna
