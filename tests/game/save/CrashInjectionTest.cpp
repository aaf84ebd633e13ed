// A writer killed at random moments while it saves: every file it leaves decodes and holds an
// old value or a new one, never a mix, and values never go back.
#include "SaveTestSupport.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "game/save/SaveCodec.h"
#include "support/VornaProcess.h"

extern char** environ;

namespace vorna::savetest {
namespace {

class CrashInjectionTest : public SaveFolderTest {
protected:
    // The writer in a process of its own (through the emulator when the tests run under one).
    static pid_t StartWriter(const std::string& folder) {
        const std::string emulator = TestEmulator();
        std::vector<char*> args;
        if (!emulator.empty()) args.push_back(const_cast<char*>(emulator.c_str()));
        args.push_back(const_cast<char*>(VORNA_CRASH_WRITER));
        args.push_back(const_cast<char*>(folder.c_str()));
        args.push_back(nullptr);
        pid_t child = 0;
        if (posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
        return child;
    }
    // How long a writer takes from its start to its first file: a few milliseconds here, tens of
    // them under an emulator. The kill moments are counted from there.
    std::chrono::microseconds TimeToFirstWrite() {
        const std::filesystem::path scratch = dir / "first-write";
        std::filesystem::create_directories(scratch);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = StartWriter(scratch.string());
        if (child < 0) return {};
        while (!std::filesystem::exists(scratch / "prefs.json") &&
               !std::filesystem::exists(scratch / "Crash.sav") &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        const auto took =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        std::filesystem::remove_all(scratch);
        return took;
    }
};

TEST_F(CrashInjectionTest, AKilledWriterLeavesWholeFilesWithOldOrNewValues) {
    std::mt19937 random(15);
    std::int64_t lastCoins = 0, lastLevel = 0;
    const std::string dirArg = dir.string();
    const std::chrono::microseconds firstWrite = TimeToFirstWrite();
    for (int round = 0; round < 30; ++round) {
        const pid_t child = StartWriter(dirArg);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(
            firstWrite + std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself in round " << round;

        if (std::filesystem::exists(dir / "prefs.json")) {
            const auto prefs = nlohmann::json::parse(ReadAll(dir / "prefs.json"), nullptr, false);
            ASSERT_TRUE(prefs.is_object() && prefs["VORNA_COINS"].is_number_integer()) << "round " << round;
            const std::int64_t coins = prefs["VORNA_COINS"];
            EXPECT_GE(coins, lastCoins) << "round " << round;
            lastCoins = coins;
        }
        if (std::filesystem::exists(dir / "Crash.sav")) {
            const auto d = SaveCodec::Decode(ReadAll(dir / "Crash.sav"), DeviceClock::Current());
            ASSERT_EQ(d.kind, SaveCodec::Decoded::Kind::Player) << "round " << round << ": " << d.error;
            const PlayerData& p = d.player;
            const std::int32_t n = p.level;
            EXPECT_TRUE(p.currentXP == n && p.bestDistance == n && p.bestXP == n && p.bestStreak == n &&
                        p.skillPoint == n && p.branches[0].size() == std::size_t(n % 40))
                << "round " << round << ": the fields of one record disagree";
            EXPECT_GE(n, lastLevel) << "round " << round;
            lastLevel = n;
        }
        for (const auto& e : std::filesystem::directory_iterator(dir))
            EXPECT_EQ(e.path().string().find(".damaged"), std::string::npos) << e.path();
    }
    EXPECT_GT(lastCoins, 0) << "the children wrote nothing";
    EXPECT_GT(lastLevel, 0);
}

}  // namespace
}  // namespace vorna::savetest
