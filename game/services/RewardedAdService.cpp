/*
 * Chooses the service for coin ads: the installed one, or a simulated one made on first use.
 */
#include "game/services/RewardedAdService.h"

#include "game/services/SimulatedCoinAdService.h"

namespace vorna {
namespace {
// Not owned; null selects the simulated service.
RewardedAdService* installed = nullptr;
}

RewardedAdService& RewardedAdService::Current() {
    if (installed) return *installed;
    static SimulatedCoinAdService simulated;
    return simulated;
}

void RewardedAdService::Install(RewardedAdService* service) {
    installed = service;
}

}  // namespace vorna
