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

extern char** environ;

namespace vorna::savetest {
namespace {

class CrashInjectionTest : public SaveFolderTest {};

TEST_F(CrashInjectionTest, AKilledWriterLeavesWholeFilesWithOldOrNewValues) {
    std::mt19937 random(15);
    std::int64_t lastCoins = 0, lastLevel = 0;
    const std::string dirArg = dir.string();
    for (int round = 0; round < 30; ++round) {
        pid_t child = 0;
        char* args[] = {const_cast<char*>(VORNA_CRASH_WRITER), const_cast<char*>(dirArg.c_str()), nullptr};
        ASSERT_EQ(posix_spawn(&child, VORNA_CRASH_WRITER, nullptr, nullptr, args, environ), 0);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random)));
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
            EXPECT_TRUE(p.currentXP == n && p.bestDistance == n && p.bestXP == n && p.bestStreak == n && p.skillPoint == n &&
                        p.branches[0].size() == std::size_t(n % 40))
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
