#include "game/daily/DailyBoard.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/FileWriter.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "game/save/DateTime.h"

namespace vorna {
namespace {
using nlohmann::json;

// Only what has the expected shape is taken; anything else in the file is ignored.
std::optional<DailyEntry> EntryFrom(const json& j) {
    if (!j.is_object() || !j.value("distance", json()).is_number_integer() || !j.value("kills", json()).is_number_integer() ||
        !j.value("code", json()).is_string())
        return std::nullopt;
    DailyEntry e;
    e.distance = j["distance"].get<std::int32_t>();
    e.kills = j["kills"].get<std::int32_t>();
    e.code = j["code"].get<std::string>();
    if (const json& l = j.value("landings", json::array()); l.is_array())
        for (const json& p : l)
            if (p.is_array() && p.size() == 3 && p[0].is_number_integer() && p[1].is_number_integer() &&
                p[2].is_number_integer())
                e.landings.push_back({p[0].get<std::int32_t>(), p[1].get<std::int32_t>(), p[2].get<std::int32_t>()});
    return e;
}

json ToJson(const DailyEntry& e) {
    json landings = json::array();
    for (const DailyLanding& l : e.landings) landings.push_back({l.frame, l.x, l.y});
    return {{"distance", e.distance}, {"kills", e.kills}, {"code", e.code}, {"landings", landings}};
}

json Load() {
    JsonFile::Result file = JsonFile::Read(DailyBoard::FilePath(), {.what = "daily board",
                                                                    .valid = [](const json& j) {
                                                                        return j.is_object() && j.value("days", json()).is_object();
                                                                    },
                                                                    .tail = ", starting an empty board"});
    return file.ok() ? std::move(file.doc["days"]) : json::object();
}

// A day a true clock can be on; a run on another (the device's clock set to 1969) has no day to be filed under.
bool KnownDay(const DailyDate& date) {
    const std::int64_t first = date.DaysSinceEpoch() * 86'400'000;
    return DateTime::Known(first) || DateTime::Known(first + 86'399'999);
}

bool Better(const DailyEntry& a, const DailyEntry& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.kills > b.kills;
}
}  // namespace

std::filesystem::path DailyBoard::FilePath() { return Storage::DataDir() / "daily.json"; }

std::vector<DailyEntry> DailyBoard::Of(const DailyDate& date) {
    std::vector<DailyEntry> runs;
    if (!KnownDay(date)) return runs;
    const json days = Load();
    if (auto it = days.find(date.ToString()); it != days.end() && it->is_array())
        for (const json& j : *it)
            if (auto e = EntryFrom(j)) runs.push_back(std::move(*e));
    std::stable_sort(runs.begin(), runs.end(), Better);
    return runs;
}

std::vector<DailyDate> DailyBoard::Dates() {
    std::vector<DailyDate> dates;
    const json days = Load();
    for (auto it = days.begin(); it != days.end(); ++it)
        if (const auto date = DailyDate::Parse(it.key()); date && KnownDay(*date) && it->is_array() && !it->empty())
            dates.push_back(*date);
    std::sort(dates.begin(), dates.end(), [](const DailyDate& a, const DailyDate& b) {
        return a.DaysSinceEpoch() > b.DaysSinceEpoch();
    });
    return dates;
}

void DailyBoard::Add(const DailyDate& date, const DailyEntry& entry) {
    if (!KnownDay(date)) {
        Log::Warning("a daily run of " + date.ToString() + ", a day the clock cannot be on, is not filed");
        return;
    }
    std::vector<DailyEntry> runs = Of(date);
    runs.insert(std::upper_bound(runs.begin(), runs.end(), entry, Better), entry);
    if (runs.size() > kRunsPerDay) runs.resize(kRunsPerDay);
    json days = Load();
    json list = json::array();
    for (const DailyEntry& e : runs) list.push_back(ToJson(e));
    days[date.ToString()] = list;
    // Keys are YYYY-MM-DD, so their order is the calendar's: drop the oldest days.
    while (days.size() > kDays) days.erase(days.begin());
    // The writer thread puts it on the disk (and logs a failure), so the results never wait for it.
    FileWriter::Write(FilePath(), json{{"days", days}}.dump() + "\n");
}

}  // namespace vorna
