// libFuzzer entry point for the readers of the service files: the leaderboard, the achievements,
// the daily board and the daily reward. The first byte picks the file, the rest is its content.
// Whatever the file holds, reading it and then recording one more result must keep the files'
// promise: a file that is not taken as it is is kept aside byte for byte (once), and the result
// just recorded is there when the file is read again, without any new copy.
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyDate.h"
#include "game/services/LocalDailyRewardService.h"
#include "game/services/LocalGameServices.h"

namespace fs = std::filesystem;
using namespace vorna;
using vorna::fuzz::Broken;

namespace {
constexpr std::int64_t kNow = 1'800'000'000'000;  // 2027-01-15

const fs::path& Dir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("vorna-services-fuzz-" + std::to_string(::getpid()));
        Log::SetEcho(false);
        Storage::SetDataDir(d);
        static FixedDeviceClock clock;
        clock.nowUnixMillis = kNow;
        DeviceClock::Set(&clock);
        // Every code counts as genuine: the board's own file handling is what is tried here.
        DailyBoard::SetChecker([](const DailyDate&, DailyEntry&) { return std::optional<std::string>(""); });
        return d;
    }();
    return dir;
}

// The copies kept beside `file`; each must hold the bytes as they were.
int Copies(const fs::path& file, const std::string& bytes, const char* target) {
    int copies = 0;
    for (const auto& e : fs::directory_iterator(file.parent_path())) {
        if (e.path().filename().string().rfind(file.filename().string() + ".damaged-", 0) != 0) continue;
        std::string kept;
        if (!Storage::ReadFile(e.path(), kept) || kept != bytes)
            Broken(target, "a copy kept aside differs from the file");
        ++copies;
    }
    return copies;
}

GameServices::Run RunOf(std::int32_t distance, std::int32_t kills) {
    GameServices::Run r;
    r.distance = distance;
    r.kills = kills;
    r.character = "Knight";
    r.dateMillis = kNow;
    return r;
}

void Leaderboard(const fs::path& file) {
    LocalGameServices services;
    services.Initialize();
    services.ReportRun(RunOf(2'000'000'000, 1));
    FileWriter::Flush();
    LocalGameServices next;
    next.Initialize();
    // There, unless ten runs as far or further keep it off the board.
    const auto runs = next.Leaderboard();
    const bool there =
        std::any_of(runs.begin(), runs.end(), [](const auto& r) { return r.distance == 2'000'000'000; });
    const bool crowded = runs.size() == LocalGameServices::kTopRuns && runs.back().distance >= 2'000'000'000;
    if (!there && !crowded)
        Broken("services",
               "the run just recorded is not on the board read again from " + file.filename().string());
}

void Achievements() {
    LocalGameServices services;
    services.Initialize();
    const std::int64_t kills = services.TotalKills();
    services.ReportRun(RunOf(30, 3));
    if (services.TotalKills() < kills) Broken("services", "the kills of all runs went down");
    FileWriter::Flush();
    LocalGameServices next;
    next.Initialize();
    if (next.TotalKills() != services.TotalKills())
        Broken("services", "the kills of all runs did not read back");
    bool firstBlood = false;
    for (const auto& a : next.Achievements()) firstBlood |= a.id == "first_blood" && a.unlocked;
    if (!firstBlood) Broken("services", "an award just unlocked did not read back");
}

void Board() {
    const DailyDate date = *DailyDate::Parse("2027-01-15");
    (void)DailyBoard::Dates();
    (void)DailyBoard::Of(date);
    DailyEntry entry;
    entry.distance = 2'000'000'000;
    entry.kills = 4;
    entry.code = "fuzz";
    if (!DailyBoard::Add(date, entry)) Broken("services", "a genuine run was not filed");
    FileWriter::Flush();
    DailyBoard::SetChecker([](const DailyDate&, DailyEntry&) { return std::optional<std::string>(""); });
    const auto runs = DailyBoard::Of(date);
    const bool there =
        std::any_of(runs.begin(), runs.end(), [](const DailyEntry& e) { return e.code == "fuzz"; });
    const bool crowded = runs.size() == DailyBoard::kRunsPerDay && runs.back().distance >= 2'000'000'000;
    if (!there && !crowded) Broken("services", "the run just filed is not on the board");
}

void Reward() {
    LocalDailyRewardService service;
    (void)service.MillisUntilReward();
    const bool due = service.CanReward();
    if (due && !service.StartWait())
        Broken("services", "the wait of a reward could not be stored in a plain folder");
    FileWriter::Flush();
    LocalDailyRewardService next;
    if (next.CanReward()) Broken("services", "a reward is due again right after one was taken or waited for");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fs::path& dir = Dir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const char* names[] = {LocalGameServices::kLeaderboardFile, LocalGameServices::kAchievementsFile,
                           "daily.json", LocalDailyRewardService::kFileName};
    const int which = data[0] % 4;
    const fs::path file = dir / names[which];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    switch (which) {
        case 0:
            Leaderboard(file);
            break;
        case 1:
            Achievements();
            break;
        case 2:
            Board();
            break;
        default:
            Reward();
            break;
    }
    const int copies = Copies(file, bytes, "services");
    if (copies > 1) Broken("services", "more than one copy of one file");
    return 0;
}
