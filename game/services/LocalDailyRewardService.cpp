/*
 * Keeps the time of the next reward as one number in the data folder and compares it with the
 * device clock. Load runs before each use of that time and reads the file again only when its path
 * changed.
 */
#include "game/services/LocalDailyRewardService.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace vorna {

void LocalDailyRewardService::Load() {
    const std::filesystem::path path = Storage::DataDir() / kFileName;
    if (path == loadedFrom_) return;
    loadedFrom_ = path;
    next_ = 0;
    std::string bytes;
    // Bytes still waiting in the writer are newer than the file, so they are asked for first.
    if (!FileWriter::Waiting(path, bytes) && !Storage::ReadFile(path, bytes)) return;  // never taken
    // With exceptions off, broken text gives a value that is no object, which leads to the
    // damaged-file branch below.
    const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    const auto it = doc.is_object() ? doc.find("next") : doc.end();
    if (it != doc.end() && it->is_number_integer() && it->get<std::int64_t>() >= 0) {
        next_ = it->get<std::int64_t>();
        return;
    }
    const std::filesystem::path aside = Storage::MoveAside(path);
    Log::Warning("daily reward file " + path.string() + " is damaged; kept as " + aside.string() +
                 "; the reward is due now");
}

bool LocalDailyRewardService::CanReward() {
    return !disabled && MillisUntilReward() == 0;
}

std::int64_t LocalDailyRewardService::MillisUntilReward() {
    Load();
    return std::max<std::int64_t>(0, next_ - DeviceClock::Current().NowUnixMillis());
}

void LocalDailyRewardService::StartWait() {
    // Sets loadedFrom_ for the write and keeps a later Load from overwriting the new time.
    Load();
    next_ = DeviceClock::Current().NowUnixMillis() + intervalMillis;
    // Off the frame thread: the writer logs a failure and tries again with the file's next change.
    FileWriter::Write(loadedFrom_, nlohmann::json{{"next", next_}}.dump() + "\n");
}

}  // namespace vorna
