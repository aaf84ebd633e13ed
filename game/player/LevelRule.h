#pragma once
#include <cstdint>

namespace vorna {

// How experience becomes levels: level n to n + 1 costs `step` × n, each level is one skill
// point, and no level is gained past `levelMax` (the rest stays as experience). The character
// after a run and a daily run banked into a record both go through it.
class LevelRule {
public:
    /// Turns `xp` into levels of `level` as far as it reaches; returns the levels gained
    /// (the skill points to add). A step of 0 or less gains nothing.
    static std::int32_t Apply(std::int32_t& level, std::int32_t& xp, std::int64_t step,
                              std::int32_t levelMax);
};

}  // namespace vorna
