#include "game/flow/AdService.h"

#include "game/flow/SimulatedAdService.h"

namespace vorna {

namespace {
AdService* installed = nullptr;
}

AdService& AdService::Current() {
    return installed ? *installed : SimulatedAdService::Default();
}

void AdService::Install(AdService* service) {
    installed = service;
}

}  // namespace vorna
