#pragma once
#include <cstdint>

#include "engine/Vec3.h"

namespace vorna {

// A seedable generator (xoshiro128**), the same on every platform. The game draws from Game();
// anything drawn only for looks draws from Looks(), so a run replays the same with or without
// a window.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();

    /// An integer in [a, b); a when b <= a.
    int Range(int a, int b);
    /// A float in [a, b], both ends included.
    float Range(float a, float b);
    /// A point inside the unit sphere.
    Vec3 InsideUnitSphere();
    /// The float draw for given raw bits: 0 gives exactly a, 0xFFFFFFFF exactly b.
    static float FloatFromBits(std::uint32_t bits, float a, float b);

    /// The game's stream and the looks-only stream of the current world.
    static Random& Game();
    static Random& Looks();
    /// Convenience for Game().Range(...).
    static int RangeInt(int a, int b) { return Game().Range(a, b); }
    static float RangeFloat(float a, float b) { return Game().Range(a, b); }
    /// Float in [0, 1].
    static float Value() { return Game().Range(0.0f, 1.0f); }

    /// Whole state, for hashing and checks.
    std::uint32_t s[4] = {};
};

}  // namespace vorna
