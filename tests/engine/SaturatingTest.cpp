// Counts stop at their type's edge instead of wrapping.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/Saturating.h"

namespace vorna {
namespace {

// Each sum is checked just below, at and just past the edge: max32 - 29 plus 28 gives max32 - 1,
// max32 - 28 gives max32 exactly, and max32 - 27 would be one too many and stays at max32.
// Operands of opposite sign cannot overflow, so min32 + max32 is a plain -1.
TEST(Saturating, AddStopsAtTheEdges) {
    constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max(),
                           min32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max(),
                           min64 = std::numeric_limits<std::int64_t>::min();
    struct Case32 {
        std::int32_t a, b, sum;
    };
    for (const Case32& c : {Case32{1, 2, 3}, Case32{max32, 1, max32}, Case32{max32 - 27, 28, max32},
                            Case32{max32 - 28, 28, max32}, Case32{max32 - 29, 28, max32 - 1},
                            Case32{max32, max32, max32}, Case32{min32, -1, min32}, Case32{min32, max32, -1},
                            Case32{max32, min32, -1}, Case32{0, 0, 0}, Case32{-5, 3, -2}}) {
        SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
        EXPECT_EQ(Saturating::Add(c.a, c.b), c.sum);
    }
    struct Case64 {
        std::int64_t a, b, sum;
    };
    // The last case needs more than 32 bits, so it fails if the sum passes through a narrower
    // type.
    for (const Case64& c :
         {Case64{max64 - 1, 1, max64}, Case64{max64, 5, max64}, Case64{max64 - 5, 10, max64},
          Case64{min64 + 1, -2, min64}, Case64{1'000'000'000'000, 7, 1'000'000'000'007}}) {
        SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
        EXPECT_EQ(Saturating::Add(c.a, c.b), c.sum);
    }
    EXPECT_EQ(Saturating::Increment(max32), max32);
    EXPECT_EQ(Saturating::Increment(std::int32_t(41)), 42);
    // Wrapping would give 0x10 here.
    EXPECT_EQ(Saturating::Add(std::uint32_t(0xFFFFFFF0u), std::uint32_t(0x20u)), 0xFFFFFFFFu);
    // Signed overflow is not allowed in a constant expression, so this compiles only if the edge
    // is found without overflowing.
    static_assert(Saturating::Add(max32, 1) == max32);
}

}  // namespace
}  // namespace vorna
