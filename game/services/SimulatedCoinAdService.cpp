/*
 * Plays coin videos through the simulated ad service and turns its Watched event for kVideoId into
 * CompletedForCoins. When the current ad service is of another kind the cast gives null, so no
 * coin ad can be shown and none counts as running.
 */
#include "game/services/SimulatedCoinAdService.h"

#include "game/flow/SimulatedAdService.h"

namespace vorna {
namespace {
const SimulatedAdService* Simulated() {
    return dynamic_cast<const SimulatedAdService*>(&AdService::Current());
}
}  // namespace

SimulatedCoinAdService::~SimulatedCoinAdService() {
    SimulatedAdService::Watched.Unsubscribe(listening_);
}

bool SimulatedCoinAdService::CanShowAd() const {
    // One video at a time, and only where the simulated service plays them.
    const SimulatedAdService* sim = Simulated();
    return sim && !sim->Pending();
}

bool SimulatedCoinAdService::AdRunning() const {
    const SimulatedAdService* sim = Simulated();
    return sim && sim->Pending() && sim->PendingId() == kVideoId;
}

void SimulatedCoinAdService::ShowAdForCoins() {
    if (!CanShowAd()) return;
    // Subscribed once, at the first ad shown, so later ads do not raise the coin event twice; the
    // destructor ends the subscription.
    if (!listening_)
        listening_ = SimulatedAdService::Watched.Subscribe([](int id) {
            if (id == kVideoId && CompletedForCoins.HasSubscribers()) CompletedForCoins.Raise();
        });
    AdService::Current().Call("ShowVideoAD", {kVideoId});
}

}  // namespace vorna
