/*
 * Builds rotations from an axis, from Euler angles or from a view direction, blends them, and
 * turns them back into angles. Euler() composes three AngleAxis() turns, and EulerAngles() undoes
 * exactly that order, so the two must change together. Trigonometry goes through Mathf to give the
 * same bits on every platform.
 */
#include "engine/Quat.h"

#include <algorithm>
#include <numbers>

#include "engine/Mathf.h"

namespace vorna {
namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    return r < 0 ? r + 360.0f : r;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = Mathf::Sin(h);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    // A zero direction has no facing, so the result is no turn.
    if (f.SqrLength() < 1e-12f) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // When forward is parallel to up the cross product vanishes and any sideways axis has to do.
    if (r.SqrLength() < 1e-12f) r = Vec3::Right();
    Vec3 u = Vec3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by a component well away from zero. Forward (0, 0, -1) with up (0, 1, 0)
    // gives trace -1 and m11 largest, so s = 4 and q = (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0 = 1 - t, s1 = t;
    // Near-equal rotations keep the linear weights, as sinom would approach zero; the
    // normalisation below restores unit length.
    if (cosom < 0.9995f) {
        float omega = Mathf::Acos(cosom);
        float sinom = Mathf::Sin(omega);
        s0 = Mathf::Sin((1 - t) * omega) / sinom;
        s1 = Mathf::Sin(t * omega) / sinom;
    }
    Quat q{a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1};
    float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float sinX = 2 * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = Mathf::Asin(sinX);
    float ey, ez;
    // With X near 90 or -90 degrees, Y and Z turn about one axis. Y takes it all: (90, 30, 10)
    // reads back as about (90, 20, 0).
    if (std::fabs(sinX) < 0.9999f) {
        ey = Mathf::Atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
        ez = Mathf::Atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    } else {
        ey = Mathf::Atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    return {Wrap360(ex / kDeg2Rad), Wrap360(ey / kDeg2Rad), Wrap360(ez / kDeg2Rad)};
}

}  // namespace vorna
