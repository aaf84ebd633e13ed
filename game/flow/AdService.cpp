/*
 * Hands out the installed ad service, falling back to the simulated one while the slot is null,
 * and owns neither.
 */
#include "game/flow/AdService.h"

#include "engine/WorldSlot.h"
#include "game/flow/SimulatedAdService.h"

namespace vorna {

namespace {
WorldSlot<AdService*> installed;
}

AdService& AdService::Current() {
    return installed ? *installed : SimulatedAdService::Default();
}

void AdService::Install(AdService* service) {
    installed = service;
}

}  // namespace vorna
