#pragma once
#include <cmath>

#include "engine/Vec3.h"

namespace vorna {

// A rotation as a unit quaternion.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }

    constexpr Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    constexpr bool operator==(const Quat&) const = default;

    /// Rotation of `degrees` about `axis` (need not be normalised).
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// Unity-style Euler angles in degrees: Z first, then X, then Y.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    /// The rotation that looks along `forward` with `up` as the up direction.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat Slerp(Quat a, Quat b, float t);
    /// Euler angles in degrees (0..360) that Euler() turns back into this rotation.
    Vec3 EulerAngles() const;
};

}  // namespace vorna
