/*
 * Returns the installed ad service, or the simulated one while the slot is empty; installing
 * nullptr empties it again, and the slot does not own what it points to.
 */
#include "game/services/RewardedAdService.h"

#include "engine/WorldObject.h"
#include "engine/WorldSlot.h"
#include "game/services/SimulatedCoinAdService.h"

namespace vorna {
namespace {
WorldSlot<RewardedAdService*> installed;
WorldObject<SimulatedCoinAdService> simulated;
}  // namespace

RewardedAdService& RewardedAdService::Current() {
    if (installed) return *installed;
    return *simulated;
}

void RewardedAdService::Install(RewardedAdService* service) {
    installed = service;
}

}  // namespace vorna
