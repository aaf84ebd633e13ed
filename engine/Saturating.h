#pragma once
#include <concepts>
#include <limits>

namespace vorna {

// Counts that only grow (kills, skill points, quests done, coins of a record) stop at the
// largest value their type holds instead of wrapping round to a negative number: a count read
// from a hand-edited file may already stand at the edge.
struct Saturating {
    /// a + b, held within T's range.
    template <std::integral T>
    static constexpr T Add(T a, T b) {
        T sum{};
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    /// a + 1, held within T's range.
    template <std::integral T>
    static constexpr T Increment(T a) {
        return Add(a, T(1));
    }
};

}  // namespace vorna
