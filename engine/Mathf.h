#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Vec3.h"

namespace vorna {

// Scalar helpers in the engine's usual forms.
struct Mathf {
    static constexpr float Pi = 3.14159265358979323846f;
    static constexpr float Deg2Rad = Pi / 180.0f;
    static constexpr float Rad2Deg = 180.0f / Pi;

    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    /// a + b held to the 32-bit range: counters that the player keeps (experience, coins) stop
    /// at the limit instead of wrapping.
    static constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
        constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
        return std::int32_t(std::clamp(std::int64_t(a) + std::clamp(b, lo, hi), lo, hi));
    }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float MoveTowards(float from, float to, float maxStep) {
        return std::fabs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
    }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
    }
    /// Critically damped smoothing towards `target`; `velocity` carries over between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = INFINITY);
    /// The same per component.
    static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                           float maxSpeed = INFINITY);

    // The simulation's trigonometry, in radians. The C library's functions may differ in the last
    // bit from one platform to another (each libm rounds its own way); these use only additions,
    // multiplications, divisions and square roots, which every IEEE machine rounds alike, so a run
    // and its daily code are the same on every device. Within one unit in the last place of the
    // exact result for the angles a game uses (|x| < 10^5).
    static float Sin(float x);
    static float Cos(float x);
    static float Asin(float x);
    static float Acos(float x);
    static float Atan2(float y, float x);
};

}  // namespace vorna
