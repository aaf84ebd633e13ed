#include "game/services/LocalGameServices.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/FileWriter.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/Storage.h"
#include "game/save/DateTime.h"

namespace vorna {
namespace {

using nlohmann::json;

// The id is the key under which the unlock date is saved, so changing one would make a player earn
// that achievement again. Title and description are not saved and may change.
struct Rule {
    const char* id;
    const char* title;
    const char* description;
    // What unlocks it: the run just ended and the kills of every run so far.
    std::function<bool(const GameServices::Run&, std::int64_t totalKills)> test;
};

const std::vector<Rule>& Rules() {
    using Run = GameServices::Run;
    // Built on first use. The order here is the order in which Achievements lists them and
    // ReportRun names new ones.
    static const std::vector<Rule> rules = {
        {"first_steps", "First Steps", "Hop 25 rows in one run",
         [](const Run& r, auto) { return r.distance >= 25; }},
        {"long_road", "Long Road", "Hop 100 rows in one run",
         [](const Run& r, auto) { return r.distance >= 100; }},
        {"far_away", "Far Away", "Hop 250 rows in one run",
         [](const Run& r, auto) { return r.distance >= 250; }},
        {"first_blood", "First Blood", "Defeat an enemy", [](const Run& r, auto) { return r.kills >= 1; }},
        {"hunter", "Hunter", "Defeat 10 enemies in one run",
         [](const Run& r, auto) { return r.kills >= 10; }},
        {"slayer", "Slayer", "Defeat 100 enemies in all",
         [](const Run&, std::int64_t k) { return k >= 100; }},
        {"on_a_roll", "On a Roll", "Reach a streak of 5", [](const Run& r, auto) { return r.streak >= 5; }},
        {"seasoned", "Seasoned", "Raise a hero to level 5", [](const Run& r, auto) { return r.level >= 5; }},
        {"veteran", "Veteran", "Raise a hero to level 10", [](const Run& r, auto) { return r.level >= 10; }},
        {"questing", "Questing", "Complete a quest", [](const Run& r, auto) { return r.questsDone >= 1; }},
        {"quest_master", "Quest Master", "Complete 10 quests",
         [](const Run& r, auto) { return r.questsDone >= 10; }},
    };
    return rules;
}

// Reads one of the files; a file that is there but cannot be understood is moved aside, and
// one that cannot be read at all holds back every write of its record (`held`).
json ReadOrMoveAside(const std::filesystem::path& path, const char* what, bool& held,
                     const std::function<bool(const json&)>& valid) {
    JsonFile::Result file = JsonFile::Read(
        path, {.what = what, .valid = [&](const json& d) { return d.is_object() && valid(d); }});
    held = file.outcome == JsonFile::Outcome::Unreadable;
    return file.ok() ? std::move(file.doc) : json::object();
}

// Accepts whole numbers from 0 up: -1, 3.0 and "3" all fail, and so does the null that stands for
// an absent field.
bool IsCount(const json& v) {
    return v.is_number_integer() && v.get<std::int64_t>() >= 0;
}

// Any whole number is a date; one the clock cannot truly have read (set to 1969, to 2150) is kept
// as 0, unknown: a wrong clock costs no record.
bool IsDate(const json& v) {
    return v.is_number_integer();
}
std::int64_t DateFrom(const json& v) {
    const bool tooFar = v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(INT64_MAX);
    const std::int64_t date = tooFar ? 0 : v.get<std::int64_t>();
    return DateTime::Known(date) ? date : 0;
}

}  // namespace

// The folder is compared too: once the data folder changes, what is in memory belongs to the old
// one and must not be saved into the new.
bool LocalGameServices::Initialized() const {
    return initialized_ && dir_ == Storage::DataDir();
}

void LocalGameServices::Initialize() {
    dir_ = Storage::DataDir();
    runs_.clear();
    unlocked_.clear();
    totalKills_ = 0;
    const json board =
        ReadOrMoveAside(dir_ / kLeaderboardFile, "leaderboard file", boardHeld_, [](const json& d) {
            const auto it = d.find("runs");
            if (it == d.end() || !it->is_array()) return false;
            for (const json& r : *it)
                if (!r.is_object() || !IsCount(r.value("distance", json())) ||
                    !r.value("character", json()).is_string() || !IsDate(r.value("date", json())) ||
                    !r.value("assisted", json(false)).is_boolean() ||
                    !r.value("assists", json("")).is_string())
                    return false;
            return true;
        });
    const json runs = board.value("runs", json::array());
    for (const json& r : runs) {
        Run run;
        run.distance = std::int32_t(std::min<std::int64_t>(r["distance"].get<std::int64_t>(), INT32_MAX));
        run.character = r["character"].get<std::string>();
        run.dateMillis = DateFrom(r["date"]);
        // Files from before assist options know no such field: those runs were not assisted.
        run.assisted = r.value("assisted", false);
        if (run.assisted) run.assists = r.value("assists", "");
        if (runs_.size() < kTopRuns) runs_.push_back(std::move(run));
    }
    const json achieved =
        ReadOrMoveAside(dir_ / kAchievementsFile, "achievements file", awardsHeld_, [](const json& d) {
            const auto u = d.find("unlocked");
            if (u != d.end()) {
                if (!u->is_object()) return false;
                for (const auto& [id, date] : u->items())
                    if (!IsDate(date)) return false;
            }
            const auto k = d.find("totalKills");
            return k == d.end() || IsCount(*k);
        });
    const json unlocked = achieved.value("unlocked", json::object());
    for (const auto& [id, date] : unlocked.items()) unlocked_[id] = DateFrom(date);
    totalKills_ = achieved.value("totalKills", std::int64_t(0));
    initialized_ = true;
}

std::vector<std::string> LocalGameServices::ReportRun(const Run& run) {
    std::vector<std::string> fresh;
    if (!Initialized()) return fresh;
    totalKills_ = Saturating::Add(totalKills_, std::int64_t(std::max(0, run.kills)));
    // Furthest first; an equal distance keeps the earlier run above.
    const auto at = std::upper_bound(runs_.begin(), runs_.end(), run,
                                     [](const Run& a, const Run& b) { return a.distance > b.distance; });
    runs_.insert(at, run);
    if (runs_.size() > kTopRuns) runs_.resize(kTopRuns);
    for (const Rule& rule : Rules())
        if (!unlocked_.count(rule.id) && rule.test(run, totalKills_)) {
            unlocked_[rule.id] = run.dateMillis;
            fresh.push_back(rule.title);
        }
    Save();
    return fresh;
}

std::vector<GameServices::Achievement> LocalGameServices::Achievements() const {
    std::vector<Achievement> out;
    for (const Rule& rule : Rules()) {
        Achievement a{rule.id, rule.title, rule.description, false, 0};
        // Looked up with find, because the [] of a map would add an entry for a locked
        // achievement.
        if (auto it = unlocked_.find(rule.id); it != unlocked_.end()) {
            a.unlocked = true;
            a.dateMillis = it->second;
        }
        out.push_back(std::move(a));
    }
    return out;
}

void LocalGameServices::Save() const {
    json runs = json::array();
    for (const Run& r : runs_) {
        json entry = {{"distance", r.distance}, {"character", r.character}, {"date", r.dateMillis}};
        if (r.assisted) {
            entry["assisted"] = true;
            entry["assists"] = r.assists;
        }
        runs.push_back(std::move(entry));
    }
    json unlocked = json::object();
    for (const auto& [id, date] : unlocked_) unlocked[id] = date;
    // Handed to the writer beside the game: the game-over screen never waits for the disk. A
    // failed write is logged there and tried again with the next run's.
    // A file that could not be read is never written over: what it holds would be lost.
    if (!boardHeld_) FileWriter::Write(dir_ / kLeaderboardFile, json{{"runs", runs}}.dump(1) + "\n");
    if (!awardsHeld_)
        FileWriter::Write(dir_ / kAchievementsFile,
                          json{{"unlocked", unlocked}, {"totalKills", totalKills_}}.dump(1) + "\n");
}

}  // namespace vorna
