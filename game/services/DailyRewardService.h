#pragma once
#include <cstdint>

namespace vorna {

// The daily reward timer of the mobile services: whether a reward can be taken now, how long
// until the next one, the range of amounts, and the start of the wait once one was taken.
class DailyRewardService {
public:
    virtual ~DailyRewardService() = default;
    /// A disabled service shows no button and pays nothing.
    virtual bool Disabled() const = 0;
    virtual bool CanReward() = 0;
    /// Milliseconds until the next reward; 0 when one can be taken now.
    virtual std::int64_t MillisUntilReward() = 0;
    virtual std::int32_t LowestReward() const = 0;
    virtual std::int32_t HighestReward() const = 0;
    /// A reward is being taken: the wait for the next one starts now. False when the start of the
    /// wait cannot be stored: then the reward is not paid, or every launch would pay it again.
    [[nodiscard]] virtual bool StartWait() = 0;

    /// An amount for a reward: uniform from lowest to highest, both included, rounded down to a
    /// multiple of 5 (lowest 12 and highest 29 pay 10, 15, 20 or 25).
    static std::int32_t DrawAmount(std::int32_t lowest, std::int32_t highest);

    /// The service in use: the one of the data folder unless another was installed.
    static DailyRewardService& Current();
    /// Installs a service (nullptr: back to the default). The caller keeps it alive.
    static void Install(DailyRewardService* service);
};

}  // namespace vorna
