#pragma once
#include <cstdint>

#include "engine/Event.h"
#include "engine/WorldEvent.h"

namespace vorna {

// The rewarded ads for coins of the mobile services: whether an ad can be shown, the switch of
// the watch-for-coins offer, the coins an ad pays, and an event when one was watched to the end.
class RewardedAdService {
public:
    virtual ~RewardedAdService() = default;
    virtual bool CanShowAd() const = 0;
    virtual bool WatchForCoinsOn() const = 0;
    virtual std::int32_t RewardedCoins() const = 0;
    /// Asks for an ad; CompletedForCoins follows if it is watched to the end.
    virtual void ShowAdForCoins() = 0;
    /// True while an ad asked for is still playing or waiting.
    virtual bool AdRunning() const = 0;

    static inline WorldEvent<> CompletedForCoins;

    /// The service in use: the simulated one unless another was installed.
    static RewardedAdService& Current();
    static void Install(RewardedAdService* service);
};

}  // namespace vorna
