// Writes a few valid save files, made by the game's own encoder, into the folder given:
// the fuzzer's starting corpus.
#include "engine/DeviceClock.h"
#include "game/save/SaveCodec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace vorna;

namespace {
// Returns false for a failed open as well as a failed write, since a stream that could not be
// opened stays failed through the write.
bool Put(const std::filesystem::path& dir, const char* name, const std::string& bytes) {
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // The error code keeps this call from throwing. It is not looked at, because a folder that
    // could not be made shows up as the first Put failing.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    FixedDeviceClock clock;
    // A fixed time gives both quests the same timeStart on every run, with the offset the save
    // fuzz target also decodes with.
    clock.nowUnixMillis = 1798027500000;
    clock.offsetMinutes = 60;

    PlayerData fresh;
    fresh.level = 1;
    // The rows hold 3, 2, 1, 2 and 0 entries here and 4, 2, 3, 5 and 1 in veteran, so the seeds
    // cover uneven rows and an empty one.
    fresh.branches = {{{2, 0, 0}, {2, 0}, {0}, {0, 0}, {}}};
    PlayerData veteran;
    veteran.currentXP = 4321;
    veteran.level = 17;
    veteran.bestDistance = 950;
    veteran.bestXP = 3000;
    veteran.bestStreak = 42;
    veteran.skillPoint = 5;
    veteran.branches = {{{1, 2, 1, 0}, {2, 1}, {1, 1, 2}, {0, 0, 0, 0, 0}, {2}}};

    QuestData named;
    named.questName = "KillMelee15";
    named.typeQuest = TypeQuest::Collect;
    named.timeStart = DateTime::Now(clock);
    named.isNew = true;
    named.currentValue = 3;
    named.countKill = 2;
    QuestData unnamed;
    unnamed.typeQuest = TypeQuest::Over;
    unnamed.timeStart = DateTime::Now(clock);
    unnamed.isQuestEnable = true;

    // Stops at the first file that cannot be written; those already written stay.
    bool ok = Put(dir, "player-fresh.sav", SaveCodec::EncodePlayer(fresh)) &&
              Put(dir, "player-veteran.sav", SaveCodec::EncodePlayer(veteran)) &&
              Put(dir, "quest-named.sav", SaveCodec::EncodeQuest(named)) &&
              Put(dir, "quest-unnamed.sav", SaveCodec::EncodeQuest(unnamed));
    if (!ok) {
        std::fprintf(stderr, "save_fuzz_seeds: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
