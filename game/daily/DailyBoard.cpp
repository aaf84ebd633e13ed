#include "game/daily/DailyBoard.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/FileWriter.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/WorldObject.h"
#include "game/save/DateTime.h"

namespace vorna {
namespace {
using nlohmann::json;

// A count from the file: a whole number a run can reach, never wrapped into one.
std::optional<std::int32_t> Count(const json& j, std::int64_t most = INT32_MAX) {
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > std::uint64_t(most)) return std::nullopt;
        return std::int32_t(j.get<std::uint64_t>());
    }
    if (!j.is_number_integer() || j.get<std::int64_t>() < 0 || j.get<std::int64_t>() > most)
        return std::nullopt;
    return std::int32_t(j.get<std::int64_t>());
}

// Only what has the expected shape is taken; anything else in the file is ignored.
std::optional<DailyEntry> EntryFrom(const json& j) {
    if (!j.is_object() || !j.value("code", json()).is_string()) return std::nullopt;
    const auto distance = Count(j.value("distance", json())), kills = Count(j.value("kills", json()));
    if (!distance || !kills) return std::nullopt;
    DailyEntry e;
    e.distance = *distance;
    e.kills = *kills;
    e.code = j["code"].get<std::string>();
    // The file's landings stand only until the code's replay gives its own.
    if (const json& l = j.value("landings", json::array()); l.is_array())
        for (const json& p : l)
            if (p.is_array() && p.size() == 3)
                if (const auto frame = Count(p[0]), x = Count(p[1], 2), y = Count(p[2]); frame && x && y)
                    e.landings.push_back({*frame, *x, *y});
    return e;
}

json ToJson(const DailyEntry& e) {
    json landings = json::array();
    for (const DailyLanding& l : e.landings) landings.push_back({l.frame, l.x, l.y});
    return {{"distance", e.distance}, {"kills", e.kills}, {"code", e.code}, {"landings", landings}};
}

// The board's days as read, by date (keys that are no date are dropped); `writable` is false
// when the file is there but cannot be read, so nothing may be written over it.
std::map<std::int64_t, json> Load(bool* writable = nullptr) {
    JsonFile::Result file = JsonFile::Read(
        DailyBoard::FilePath(),
        {.what = "daily board",
         .valid = [](const json& j) { return j.is_object() && j.value("days", json()).is_object(); },
         .tail = ", starting an empty board"});
    if (writable) *writable = file.outcome != JsonFile::Outcome::Unreadable;
    std::map<std::int64_t, json> days;
    if (!file.ok()) return days;
    for (auto& [key, runs] : file.doc["days"].items())
        if (const auto date = DailyDate::Parse(key); date && runs.is_array())
            days[date->DaysSinceEpoch()] = std::move(runs);
    return days;
}

void Write(const std::map<std::int64_t, json>& days) {
    json out = json::object();
    for (const auto& [day, runs] : days) out[DailyDate::FromDays(day).ToString()] = runs;
    // The writer thread puts it on the disk (and logs a failure), so the results never wait for it.
    FileWriter::Write(DailyBoard::FilePath(), json{{"days", out}}.dump() + "\n");
}

// What a checker said of a run in this world, by the run's date, numbers and code.
struct Verdict {
    std::string why;
    std::vector<DailyLanding> landings;
    std::string code;  // the code as the checker keeps it: an older layout's written anew
};
WorldObject<DailyBoard::Checker> checker;
WorldObject<std::map<std::string, Verdict>> verdicts;

std::string KeyOf(const DailyDate& date, const DailyEntry& e) {
    return date.ToString() + " " + std::to_string(e.distance) + " " + std::to_string(e.kills) + " " + e.code;
}

// The checker's word on a run (replayed once per world), or nothing when it cannot be had now.
const Verdict* Checked(const DailyDate& date, const DailyEntry& e) {
    const std::string key = KeyOf(date, e);
    if (auto it = verdicts->find(key); it != verdicts->end()) return &it->second;
    if (!checker) return nullptr;
    DailyEntry replayed = e;
    const std::optional<std::string> why = (*checker)(date, replayed);
    if (!why) return nullptr;
    Verdict verdict{*why, std::move(replayed.landings), std::move(replayed.code)};
    if (verdict.code != e.code) {
        DailyEntry rewritten = e;
        rewritten.code = verdict.code;
        verdicts->emplace(KeyOf(date, rewritten), verdict);
    }
    return &verdicts->emplace(key, std::move(verdict)).first->second;
}

// A day a true clock can be on; a run on another (the device's clock set to 1969) has no day to be filed
// under.
bool KnownDay(const DailyDate& date) {
    const std::int64_t first = date.DaysSinceEpoch() * 86'400'000;
    return DateTime::Known(first) || DateTime::Known(first + 86'399'999);
}

bool Better(const DailyEntry& a, const DailyEntry& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.kills > b.kills;
}
}  // namespace

std::filesystem::path DailyBoard::FilePath() {
    return Storage::DataDir() / "daily.json";
}

void DailyBoard::SetChecker(Checker c) {
    *checker = std::move(c);
    verdicts->clear();
}

std::vector<DailyEntry> DailyBoard::Of(const DailyDate& date) {
    std::vector<DailyEntry> runs;
    if (!KnownDay(date)) return runs;
    bool writable = true;
    std::map<std::int64_t, json> days = Load(&writable);
    const auto it = days.find(date.DaysSinceEpoch());
    if (it == days.end()) return runs;
    json kept = json::array();
    bool dropped = false, rewritten = false;
    for (const json& j : it->second) {
        std::optional<DailyEntry> e = EntryFrom(j);
        const Verdict* verdict = e ? Checked(date, *e) : nullptr;
        if (e && verdict && !verdict->why.empty()) {
            Log::Warning("daily board: a run of " + date.ToString() + " (distance " +
                         std::to_string(e->distance) +
                         ") is dropped: its code is not genuine: " + verdict->why);
            dropped = true;
            continue;
        }
        if (e && verdict && verdict->code != e->code) {
            Log::Info("daily board: a run of " + date.ToString() + " (distance " +
                      std::to_string(e->distance) + ") is kept with its code in this game's layout");
            json now = j;
            now["code"] = e->code = verdict->code;
            kept.push_back(std::move(now));
            rewritten = true;
        } else {
            kept.push_back(j);
        }
        if (!e || !verdict) continue;  // not checked yet: kept, not shown
        e->landings = verdict->landings;
        runs.push_back(std::move(*e));
    }
    if ((dropped || rewritten) && writable) {
        if (kept.empty())
            days.erase(it);
        else
            it->second = std::move(kept);
        Write(days);
    }
    std::stable_sort(runs.begin(), runs.end(), Better);
    return runs;
}

std::vector<DailyDate> DailyBoard::Dates() {
    std::vector<DailyDate> dates;
    const std::map<std::int64_t, json> days = Load();
    for (auto it = days.rbegin(); it != days.rend(); ++it)
        if (const DailyDate date = DailyDate::FromDays(it->first); KnownDay(date) && !it->second.empty())
            dates.push_back(date);
    return dates;
}

bool DailyBoard::Add(const DailyDate& date, const DailyEntry& entry) {
    if (!KnownDay(date)) {
        Log::Warning("a daily run of " + date.ToString() + ", a day the clock cannot be on, is not filed");
        return false;
    }
    const Verdict* verdict = Checked(date, entry);
    if (!verdict || !verdict->why.empty()) {
        Log::Warning("daily board: a run of " + date.ToString() + " is not filed: " +
                     (verdict ? "its code is not genuine: " + verdict->why
                              : std::string("its code cannot be checked")));
        return false;
    }
    DailyEntry checked = entry;
    checked.landings = verdict->landings;
    checked.code = verdict->code;
    std::vector<DailyEntry> runs = Of(date);
    runs.insert(std::upper_bound(runs.begin(), runs.end(), checked, Better), checked);
    if (runs.size() > kRunsPerDay) runs.resize(kRunsPerDay);
    bool writable = true;
    std::map<std::int64_t, json> days = Load(&writable);
    if (!writable) {
        Log::Warning("daily board: a run of " + date.ToString() + " is not filed: the board cannot be read");
        return false;
    }
    json list = json::array();
    for (const DailyEntry& e : runs) list.push_back(ToJson(e));
    days[date.DaysSinceEpoch()] = std::move(list);
    // The oldest days go, by the calendar; never the day just played, even when a clock once set
    // ahead filed later ones.
    for (auto it = days.begin(); days.size() > kDays && it != days.end();)
        it = it->first == date.DaysSinceEpoch() ? std::next(it) : days.erase(it);
    Write(days);
    return true;
}

}  // namespace vorna
