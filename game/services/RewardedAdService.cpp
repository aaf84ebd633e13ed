#include "game/services/RewardedAdService.h"

#include "game/services/SimulatedCoinAdService.h"
#include "engine/WorldSlot.h"
#include "engine/WorldObject.h"

namespace vorna {
namespace {
WorldSlot<RewardedAdService*> installed;
WorldObject<SimulatedCoinAdService> simulated;
}

RewardedAdService& RewardedAdService::Current() {
    if (installed) return *installed;
    return *simulated;
}

void RewardedAdService::Install(RewardedAdService* service) {
    installed = service;
}

}  // namespace vorna
