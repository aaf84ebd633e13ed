#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/Mathf.h"

namespace vorna {
namespace {

// Distance in units of the last place between two floats of the same sign.
std::int64_t Ulps(float a, float b) {
    std::int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    if (ia < 0) ia = std::numeric_limits<std::int32_t>::min() - ia;
    if (ib < 0) ib = std::numeric_limits<std::int32_t>::min() - ib;
    return std::llabs(std::int64_t(ia) - std::int64_t(ib));
}

// Within one unit in the last place of the double-precision result, over the angles a game
// meets and far past them.
TEST(MathfTrig, WithinOneUlpOfTheExactResult) {
    const float step = 0.000731f;
    for (float x = -2000.0f; x < 2000.0f; x += step * (1.0f + std::fabs(x))) {
        ASSERT_LE(Ulps(Mathf::Sin(x), float(std::sin(double(x)))), 1) << x;
        ASSERT_LE(Ulps(Mathf::Cos(x), float(std::cos(double(x)))), 1) << x;
    }
    for (float x = -1.0f; x <= 1.0f; x += 0.000173f) {
        ASSERT_LE(Ulps(Mathf::Asin(x), float(std::asin(double(x)))), 1) << x;
        ASSERT_LE(Ulps(Mathf::Acos(x), float(std::acos(double(x)))), 1) << x;
    }
    for (float y = -50.0f; y <= 50.0f; y += 0.37f)
        for (float x = -50.0f; x <= 50.0f; x += 0.41f)
            ASSERT_LE(Ulps(Mathf::Atan2(y, x), float(std::atan2(double(y), double(x)))), 1) << y << ", " << x;
}

TEST(MathfTrig, EdgesAndSpecialValues) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Mathf::Sin(0.0f), 0.0f);
    EXPECT_TRUE(std::signbit(Mathf::Sin(-0.0f)));
    EXPECT_EQ(Mathf::Cos(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sin(Mathf::Pi / 2), 1.0f);
    EXPECT_EQ(Mathf::Asin(1.0f), float(std::asin(1.0)));
    EXPECT_EQ(Mathf::Asin(-1.0f), -float(std::asin(1.0)));
    EXPECT_EQ(Mathf::Acos(1.0f), 0.0f);
    EXPECT_EQ(Mathf::Acos(-1.0f), float(std::acos(-1.0)));
    EXPECT_EQ(Mathf::Acos(0.0f), float(std::acos(0.0)));
    EXPECT_TRUE(std::isnan(Mathf::Asin(1.0001f)));
    EXPECT_TRUE(std::isnan(Mathf::Acos(nan)));
    EXPECT_TRUE(std::isnan(Mathf::Sin(inf)));
    EXPECT_TRUE(std::isnan(Mathf::Cos(nan)));
    // atan2's quadrants, axes and signed zeros as the C library defines them.
    const float cases[][2] = {{0, 1},      {0, -1},     {-0.0f, 1},     {-0.0f, -1},     {1, 0},
                              {-1, 0},     {0, 0},      {-0.0f, -0.0f}, {1, 1},          {1, -1},
                              {-1, -1},    {-1, 1},     {inf, 1},       {1, inf},        {1, -inf},
                              {inf, -inf}, {-inf, inf}, {3, -7},        {1e-30f, 1e30f}, {1e30f, 1e-30f}};
    for (const auto& c : cases) {
        const float got = Mathf::Atan2(c[0], c[1]), want = float(std::atan2(double(c[0]), double(c[1])));
        EXPECT_EQ(got, want) << c[0] << ", " << c[1];
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << c[0] << ", " << c[1];
    }
    EXPECT_TRUE(std::isnan(Mathf::Atan2(nan, 1)));
}

// The same bits on every processor and with every compiler: a digest of many results, stored.
// If this moves on one build only, that build computes floats differently (fused multiply-adds,
// excess precision, a reordering optimisation) and a run there would leave the stored path.
TEST(MathfTrig, SameBitsOnEveryBuild) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](float v) {
        std::uint32_t b;
        std::memcpy(&b, &v, 4);
        h = (h ^ b) * 1099511628211ull;
    };
    for (int i = -20000; i <= 20000; ++i) {
        const float x = float(i) * 0.0137f;
        mix(Mathf::Sin(x));
        mix(Mathf::Cos(x));
        mix(Mathf::Atan2(x, 1.5f - float(i % 7)));
        mix(Mathf::Asin(float(i) / 20000.0f));
        mix(Mathf::Acos(float(i) / 20000.0f));
    }
    EXPECT_EQ(h, 0x9b3f1ce58a5b3aabull);
}

}  // namespace
}  // namespace vorna
