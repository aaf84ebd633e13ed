#pragma once
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "game/services/RewardedAdService.h"

namespace vorna {

// The desktop ads for coins: a video of the simulated ad service (the same overlay as the other
// rewarded videos) under its own id, which the ad bridge leaves alone; watched to the end it
// raises CompletedForCoins.
class SimulatedCoinAdService final : public RewardedAdService {
public:
    /// The video id of an ad for coins (the bridge's purposes are 1 to 3).
    static constexpr int kVideoId = 4;
    bool watchForCoins = true;
    std::int32_t coins = 25;

    ~SimulatedCoinAdService() override;
    bool CanShowAd() const override;
    bool WatchForCoinsOn() const override { return watchForCoins; }
    std::int32_t RewardedCoins() const override { return coins; }
    void ShowAdForCoins() override;
    bool AdRunning() const override;

private:
    // Heard in the world that first asked for a video (each world has its own service).
    EventToken listening_ = 0;
};

}  // namespace vorna
