/*
 * Checks the bounds of random draws and the repeatability of seeded streams. The range tests
 * sample thousands of draws from fixed seeds, while the exact ends of the float range are reached
 * through FloatFromBits, because ordinary draws would seldom land on them.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"

namespace vorna {
namespace {

TEST(RandomDraws, IntegerRangeIncludesTheLowEndAndExcludesTheHighEnd) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty range returns its low end, and a range of one value can return nothing else.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(0, 1), 0);
}

TEST(RandomDraws, FloatRangeIncludesBothEnds) {
    EXPECT_EQ(Random::FloatFromBits(0, 2.0f, 7.0f), 2.0f);
    EXPECT_EQ(Random::FloatFromBits(0xFFFFFFFFu, 2.0f, 7.0f), 7.0f);
    EXPECT_EQ(Random::FloatFromBits(0xFFFFFFFFu, 0.0f, 1.0f), 1.0f);
    Random r(7);
    for (int i = 0; i < 10000; ++i) {
        float v = r.Range(0.25f, 0.5f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LE(v, 0.5f);
    }
}

TEST(RandomDraws, SameSeedSameStreamAndTheLooksStreamIsSeparate) {
    Random a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.NextU32();
        ASSERT_EQ(x, b.NextU32());
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
    Random::Game().Seed(5);
    std::uint32_t first = Random::Game().NextU32();
    // Seeding again rewinds the game's stream to its first draw. If the looks stream shared its
    // state, the draw in between would move it on.
    Random::Game().Seed(5);
    Random::Looks().NextU32();
    EXPECT_EQ(Random::Game().NextU32(), first) << "drawing for looks leaves the game's stream alone";
}

TEST(RandomDraws, InsideUnitSphere) {
    Random r(3);
    for (int i = 0; i < 1000; ++i) ASSERT_LE(r.InsideUnitSphere().SqrLength(), 1.0f);
}

}  // namespace
}  // namespace vorna
