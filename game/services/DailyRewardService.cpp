#include "game/services/DailyRewardService.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/WorldObject.h"
#include "engine/WorldSlot.h"
#include "game/services/LocalDailyRewardService.h"

namespace vorna {
namespace {
WorldSlot<DailyRewardService*> installed;
WorldObject<LocalDailyRewardService> local;
}  // namespace

std::int32_t DailyRewardService::DrawAmount(std::int32_t lowest, std::int32_t highest) {
    // Whether a reward is due depends on the device clock, so its draw stays out of the game's
    // stream: a replay on another day walks the same path.
    const std::int32_t amount = Random::Looks().Range(lowest, std::max(lowest, highest) + 1);
    return amount / 5 * 5;
}

DailyRewardService& DailyRewardService::Current() {
    if (installed) return *installed;
    return *local;
}

void DailyRewardService::Install(DailyRewardService* service) {
    installed = service;
}

}  // namespace vorna
