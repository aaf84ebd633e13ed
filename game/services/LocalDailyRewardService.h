#pragma once
#include <cstdint>
#include <filesystem>

#include "game/services/DailyRewardService.h"

namespace vorna {

// The desktop daily reward: one reward every `interval`, the time of the next one kept in
// "daily_reward.json" in the data folder as milliseconds since 1970 UTC (so a change of time
// zone changes nothing). A reward is due only once the device clock has reached that time:
// setting the clock back only makes the wait longer, it never pays twice. On a clock set wrong
// (DateTime::Known) a reward never taken is due as on any other, and one taken then waits a whole
// interval from the clock's next true reading. A damaged file is moved aside and the reward is
// due at once. A reward is paid only once its wait is on the disk: when the file cannot be
// written (a full disk, a folder in its place) the reward is not paid.
class LocalDailyRewardService final : public DailyRewardService {
public:
    static constexpr const char* kFileName = "daily_reward.json";

    std::int64_t intervalMillis = 24ll * 60 * 60 * 1000;
    std::int32_t lowest = 20, highest = 54;
    bool disabled = false;

    bool Disabled() const override { return disabled; }
    bool CanReward() override;
    std::int64_t MillisUntilReward() override;
    std::int32_t LowestReward() const override { return lowest; }
    std::int32_t HighestReward() const override { return highest; }
    bool StartWait() override;

private:
    // "next" of a reward taken while the clock read an unknown time.
    static constexpr std::int64_t kTakenAtUnknownTime = -1;
    /// Reads the file of the data folder in use (once per folder).
    void Load();
    /// Keeps `next` and hands the file to the writer.
    void Save(std::int64_t next);
    bool held_ = false;  // the file is there but cannot be read: nothing is stored over it
    std::filesystem::path loadedFrom_;
    std::int64_t next_ = 0;  // 0: due now; else the instant it is due, or kTakenAtUnknownTime
};

}  // namespace vorna
