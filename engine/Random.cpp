/*
 * A seed is spread over four state words, and every draw, whole or fractional, comes from
 * NextU32() stepping them. Results therefore depend on the order and number of earlier draws from
 * the same stream. The game and looks streams belong to the current world.
 */
#include "engine/Random.h"

#include "engine/World.h"

namespace vorna {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s[0] = std::uint32_t(a);
    s[1] = std::uint32_t(a >> 32);
    s[2] = std::uint32_t(b);
    s[3] = std::uint32_t(b >> 32);
    // An all-zero state would only ever produce zeros.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

std::uint32_t Random::NextU32() {
    std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Subtracting in 64 bits keeps the widest range from overflowing int.
    std::uint32_t span = std::uint32_t(std::int64_t(b) - a);
    // Lemire's multiply-shift with rejection: no modulo bias.
    std::uint64_t m = std::uint64_t(NextU32()) * span;
    std::uint32_t low = std::uint32_t(m);
    // The division runs only when a rejection is possible. For span 3 the threshold is 1, so only
    // low == 0 is drawn again, leaving each result equally likely.
    if (low < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = std::uint64_t(NextU32()) * span;
            low = std::uint32_t(m);
        }
    }
    return int(std::int64_t(a) + std::int64_t(m >> 32));
}

float Random::FloatFromBits(std::uint32_t bits, float a, float b) {
    double u = double(bits) / 4294967295.0;
    // Returned directly, since a + (b - a) may round to something other than b.
    if (bits == 0xFFFFFFFFu) return b;
    return float(a + (double(b) - a) * u);
}

float Random::Range(float a, float b) {
    return FloatFromBits(NextU32(), a, b);
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        // Points outside the sphere are redrawn, which keeps the density even but makes the number
        // of draws vary.
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Random& Random::Game() {
    return World::Current().game;
}

Random& Random::Looks() {
    return World::Current().looks;
}

}  // namespace vorna
