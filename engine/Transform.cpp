/*
 * Derives world position, rotation and scale by recursion through the parents, and turns world
 * values back into local ones. Nothing is cached, so each query climbs to the root and sees the
 * latest local values. The two point conversions hold the shared maths, which position() and
 * SetPosition() apply through the parent.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace vorna {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    const Transform* p = parent();
    localRotation = p ? p->rotation().Inverse() * world : world;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), localScale) : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale first, then rotation, then position; InverseTransformPoint undoes them in the opposite
    // order.
    Vec3 v = rotation() * Vec3::Scale(lossyScale(), local);
    return position() + v;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 d = rotation().Inverse() * (world - position());
    Vec3 s = lossyScale();
    // An axis scaled to zero has no inverse, so it gives 0 instead of dividing.
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 d = worldPoint - position();
    // A point within about 1e-6 units gives no usable direction, so the rotation is kept.
    if (d.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(d, up));
}

Transform* Transform::Find(std::string_view path) const {
    const GameObject* at = &owner_;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // One level per name, first match wins: "a/b" finds child a, then b among the children of
        // a. An empty path ends at the owner and gives nullptr.
        for (GameObject* c : at->children())
            if (c->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == &owner_ ? nullptr : &const_cast<GameObject*>(at)->transform;
}

}  // namespace vorna
