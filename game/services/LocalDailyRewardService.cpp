#include "game/services/LocalDailyRewardService.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "game/save/DateTime.h"

namespace vorna {

void LocalDailyRewardService::Load() {
    const std::filesystem::path path = Storage::DataDir() / kFileName;
    if (path == loadedFrom_) return;
    loadedFrom_ = path;
    next_ = 0;
    held_ = false;
    const JsonFile::Result file =
        JsonFile::Read(path, {.what = "daily reward file",
                              .valid =
                                  [](const nlohmann::json& d) {
                                      const auto it = d.is_object() ? d.find("next") : d.end();
                                      return it != d.end() && it->is_number_integer() &&
                                             it->get<std::int64_t>() >= kTakenAtUnknownTime;
                                  },
                              .tail = "; the reward is due now"});
    held_ = file.outcome == JsonFile::Outcome::Unreadable;
    if (!file.ok()) return;
    next_ = file.doc["next"].get<std::int64_t>();
    // A wait counted from a clock set wrong (by a version that trusted it) starts again from the
    // next true reading: neither paid again at once nor put off for years.
    if (next_ > 0 && !DateTime::Known(next_ - intervalMillis) && !DateTime::Known(next_))
        next_ = kTakenAtUnknownTime;
}

bool LocalDailyRewardService::CanReward() {
    return !disabled && MillisUntilReward() == 0;
}

std::int64_t LocalDailyRewardService::MillisUntilReward() {
    Load();
    if (next_ == 0) return 0;  // never taken, or due: whatever the clock reads
    const std::optional<std::int64_t> now = DateTime::KnownNowMillis(DeviceClock::Current());
    if (!now) return intervalMillis;  // a wait cannot be judged on a clock set wrong
    if (next_ == kTakenAtUnknownTime) Save(*now + intervalMillis);
    return std::max<std::int64_t>(0, next_ - *now);
}

bool LocalDailyRewardService::StartWait() {
    Load();
    const std::optional<std::int64_t> now = DateTime::KnownNowMillis(DeviceClock::Current());
    const std::int64_t next = now ? *now + intervalMillis : kTakenAtUnknownTime;
    // On the disk before the reward is paid: a wait that cannot be stored would pay at every launch.
    if (held_ || !FileWriter::WriteAndWait(loadedFrom_, nlohmann::json{{"next", next}}.dump() + "\n")) {
        Log::Warning("the daily reward is not paid: its time cannot be stored in " + loadedFrom_.string());
        return false;
    }
    next_ = next;
    return true;
}

void LocalDailyRewardService::Save(std::int64_t next) {
    next_ = next;
    if (held_) return;
    // Off the frame thread: the writer logs a failure and tries again with the file's next change.
    FileWriter::Write(loadedFrom_, nlohmann::json{{"next", next_}}.dump() + "\n");
}

}  // namespace vorna
