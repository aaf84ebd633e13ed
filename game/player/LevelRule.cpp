#include "game/player/LevelRule.h"

namespace vorna {

std::int32_t LevelRule::Apply(std::int32_t& level, std::int32_t& xp, std::int64_t step,
                              std::int32_t levelMax) {
    // A step of 0 or less would level up for nothing; such data gains no levels.
    if (level >= levelMax || step <= 0) return 0;
    std::int32_t gained = 0;
    std::int64_t need = step * level;
    while (xp >= need) {
        xp -= std::int32_t(need);
        level += 1;
        gained += 1;
        need = step * level;
        if (level == levelMax) break;
    }
    return gained;
}

}  // namespace vorna
