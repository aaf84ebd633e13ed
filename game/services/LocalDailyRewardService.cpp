#include "game/services/LocalDailyRewardService.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace vorna {

void LocalDailyRewardService::Load() {
    const std::filesystem::path path = Storage::DataDir() / kFileName;
    if (path == loadedFrom_) return;
    loadedFrom_ = path;
    next_ = 0;
    const JsonFile::Result file = JsonFile::Read(
        path, {.what = "daily reward file",
               .valid =
                   [](const nlohmann::json& d) {
                       const auto it = d.is_object() ? d.find("next") : d.end();
                       return it != d.end() && it->is_number_integer() && it->get<std::int64_t>() >= 0;
                   },
               .tail = "; the reward is due now"});
    if (file.ok()) next_ = file.doc["next"].get<std::int64_t>();
}

bool LocalDailyRewardService::CanReward() {
    return !disabled && MillisUntilReward() == 0;
}

std::int64_t LocalDailyRewardService::MillisUntilReward() {
    Load();
    return std::max<std::int64_t>(0, next_ - DeviceClock::Current().NowUnixMillis());
}

void LocalDailyRewardService::StartWait() {
    Load();
    next_ = DeviceClock::Current().NowUnixMillis() + intervalMillis;
    // Off the frame thread: the writer logs a failure and tries again with the file's next change.
    FileWriter::Write(loadedFrom_, nlohmann::json{{"next", next_}}.dump() + "\n");
}

}  // namespace vorna
