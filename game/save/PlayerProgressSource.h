#pragma once
#include <cstdint>

namespace vorna {

// What a player record takes from the player in the main scene. The player controller
// implements it; outside the main scene there is no player and the saver keeps stored values.
class PlayerProgressSource {
public:
    virtual ~PlayerProgressSource() = default;
    virtual std::int32_t CurrentXP() const = 0;
    virtual std::int32_t Level() const = 0;
    virtual std::int32_t BestDistance() const = 0;
    virtual std::int32_t BestXP() const = 0;
    virtual std::int32_t BestStreak() const = 0;
};

}  // namespace vorna
