// A headless run ended by SIGTERM or SIGINT saves what it holds, as a closed window does.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/TestDir.h"
#include "support/VornaProcess.h"

extern char** environ;

namespace vorna {
namespace {

// The balance of the last coin the trace saw, or -1.
long long LastBalance(const std::filesystem::path& trace) {
    std::ifstream in(trace);
    long long balance = -1;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"event\":\"coin\"") != std::string::npos) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.contains("balance")) balance = j["balance"].get<long long>();
        }
    return balance;
}

TEST(StopSignal, AHeadlessRunSavesItsCoinsWhenTold) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        const std::filesystem::path dir = TestDir("StopSignal." + std::to_string(signal));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string data = (dir / "data").string(), trace = (dir / "trace.jsonl").string();
        std::vector<std::string> args = {VORNA_BINARY, "--headless", "--bot",   "--seconds", "10000000",
                                         "--data-dir", data,         "--trace", trace};
        // Under an emulator the emulator is the process, and it hands the signal to the game.
        if (!TestEmulator().empty()) args.insert(args.begin(), TestEmulator());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        // Wait until some coins were taken (a minute at most: an emulated run is slow), then stop
        // it mid-run.
        for (int i = 0; i < 3000 && LastBalance(trace) < 5; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(::kill(pid, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const long long traced = LastBalance(trace);
        EXPECT_GE(traced, 5);
        const auto prefs = nlohmann::json::parse(ReadBytes(dir / "data" / "prefs.json"), nullptr, false);
        ASSERT_TRUE(prefs.is_object());
        EXPECT_EQ(prefs.value("VORNA_COINS", -1ll), traced) << "every coin of the trace is on disk";
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace vorna
