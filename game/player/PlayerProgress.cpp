/*
 * Reads each value from the referenced player at the moment of the call, so a save gets current
 * numbers; that player must outlive this object.
 */
#include "game/player/PlayerProgress.h"

#include "game/player/PlayerController.h"

namespace vorna {

std::int32_t PlayerProgress::CurrentXP() const {
    return player_.CurrentXP;
}
std::int32_t PlayerProgress::Level() const {
    return player_.Level;
}
std::int32_t PlayerProgress::BestDistance() const {
    return player_.BestDistance;
}
std::int32_t PlayerProgress::BestXP() const {
    return player_.BestXP;
}
std::int32_t PlayerProgress::BestStreak() const {
    return player_.BestStreak;
}

}  // namespace vorna
