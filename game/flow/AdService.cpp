#include "game/flow/AdService.h"

#include "game/flow/SimulatedAdService.h"
#include "engine/WorldSlot.h"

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
