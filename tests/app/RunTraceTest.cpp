// Whole runs through the command line's runner: the board's rules hold in the trace of bot runs,
// a replayed input log gives the recorded run's trace, and bad data stops start-up.
#include <gtest/gtest.h>

#include "support/TestDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/Log.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;

// Each test builds Options inside a folder of its own, calls Runner::Run in this process and
// judges the run from outside, by its exit status, the files it wrote or the text on stderr. Bot
// prepares a seeded bot run, while RunOn starts the game on an altered copy of the data through
// the VORNA_ASSET_DIR environment variable. That variable belongs to the whole process, so
// TearDown clears it before the next test.
class RunTrace : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The folder is named after the running test and emptied first, so saves and traces of an
        // earlier run cannot change this one.
        dir = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { unsetenv("VORNA_ASSET_DIR"); }

    // `data` is a folder name under dir; runs given different names share no saved state.
    Options Bot(std::uint64_t seed, long long frames, const std::string& data) {
        Options o;
        o.headless = o.bot = true;
        o.seed = seed;
        o.seedGiven = true;
        o.frames = frames;
        o.dataDir = (dir / data).string();
        return o;
    }
    /// A short headless run on the data in `assets`: its exit status, and in `err` what it printed.
    int RunOn(const fs::path& assets, std::string& err) {
        setenv("VORNA_ASSET_DIR", assets.c_str(), 1);
        Options o;
        o.headless = true;
        o.frames = 10;
        o.dataDir = (dir / "data").string();
        // gtest allows one stderr capture at a time, so RunOn must not be called while a test is
        // capturing.
        testing::internal::CaptureStderr();
        const int status = Runner::Run(o);
        err = testing::internal::GetCapturedStderr();
        return status;
    }
    // A file that cannot be opened reads as an empty string, so callers comparing two files must
    // also check that there is text.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(RunTrace, BoardRulesHoldInBotRuns) {
    for (std::uint64_t seed : {1, 2, 3}) {
        Options o = Bot(seed, 20000, "data" + std::to_string(seed));
        o.trace = (dir / "trace.jsonl").string();
        ASSERT_EQ(Runner::Run(o), 0);
        std::ifstream in(o.trace);
        std::string line;
        int rows = 0, lastRow = 0, safeRun = 0, prevTraps = 0;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line);
            if (j["event"] != "row") continue;
            const int r = j["row"];
            // Row numbers rise within a run, so 412 followed by 1 means a new board. Without the
            // reset, the last rows of the old board would count against the first of the new one.
            if (r <= lastRow) {  // a new run starts its board again
                safeRun = prevTraps = 0;
            }
            lastRow = r;
            ++rows;
            int traps = 0, graves = 0;
            for (int i = 0; i < 3; ++i) {
                const std::string lane = j["lanes"][i];
                // Holds both ways: an empty lane has no type, and a filled lane must have one.
                EXPECT_EQ(lane == "Non", j["types"][i].is_null()) << line;
                traps += lane == "Death";
                graves += lane == "Weaken";
            }
            if (j["kind"] == "safe") {
                // Counted before the comparison, so a fourth safe row in succession gives 4 and
                // fails.
                EXPECT_LE(++safeRun, 3) << line;
                EXPECT_EQ(traps + graves, 0) << line;
            } else {
                safeRun = 0;
                // At most two of the three lanes are filled with Death or Weaken, which leaves one
                // without either.
                EXPECT_LE(traps + graves, 2) << line;
                // Only Death lanes count here: 2 then 1 passes, 2 then 2 fails. A safe row between
                // them sets prevTraps to 0, so 2, safe, 2 is allowed.
                if (prevTraps == 2) {
                    EXPECT_LE(traps, 1) << "after a row of two trap grounds: " << line;
                }
            }
            prevTraps = traps;
        }
        // A bot run lasts many hundred rows, so one seed may be a single run; the
        // restart after a game over is BotRun.PlaysRunsAndRestarts.
        EXPECT_GT(rows, 300) << "seed " << seed;
    }
}

TEST_F(RunTrace, AReplayedInputLogGivesTheRecordedRun) {
    Options rec = Bot(5, 4000, "first");
    rec.trace = (dir / "recorded.jsonl").string();
    rec.record = (dir / "input.jsonl").string();
    ASSERT_EQ(Runner::Run(rec), 0);
    // No seed, bot or frame count is set here, so what the replay does has to come from the log.
    Options play;
    play.headless = true;
    play.replay = rec.record;
    play.dataDir = (dir / "second").string();
    play.trace = (dir / "replayed.jsonl").string();
    ASSERT_EQ(Runner::Run(play), 0);
    const std::string a = Read(rec.trace), b = Read(play.trace);
    // Two missing or empty traces would also compare equal; the size check rules that out.
    EXPECT_GT(a.size(), 10000u);
    EXPECT_EQ(a, b);
}

TEST_F(RunTrace, AMapNamingATypeWithoutTemplateStopsStartUp) {
    fs::path assets = dir / "assets";
    fs::create_directories(assets);
    // Without quotes, VORNA_ASSET_DIR is a path compiled into the test, not the variable RunOn
    // sets. The edits touch only the copies.
    for (const char* f : {"main.json", "pool.json"}) fs::copy_file(fs::path(VORNA_ASSET_DIR) / f, assets / f);
    auto main = nlohmann::json::parse(Read(assets / "main.json"));
    main["maps"][0]["trapList"].push_back("NoSuchTrap");
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // RunOn reads it.
    std::ofstream(assets / "main.json") << main.dump(2);
    std::string err;
    EXPECT_EQ(RunOn(assets, err), 2);
    EXPECT_NE(err.find("main.json"), std::string::npos) << err;
    EXPECT_NE(err.find("NoSuchTrap"), std::string::npos) << err;
}

TEST_F(RunTrace, ANumberBeyondADoubleInAnyDataFileStopsStartUpWithExitTwo) {
    for (const char* file : {"main.json", "pool.json", "skills.json"}) {
        SCOPED_TRACE(file);
        fs::path assets = dir / (std::string("assets-") + file);
        fs::create_directories(assets);
        for (const char* f : {"main.json", "pool.json", "skills.json"})
            fs::copy_file(fs::path(VORNA_ASSET_DIR) / f, assets / f);
        std::string text = Read(assets / file);
        // The last brace closes the top-level object, so {"a": 1} becomes {"a": 1, "huge": 1e999}.
        // The grammar is still valid JSON, but the number exceeds the largest double, about
        // 1.8e308.
        text.insert(text.rfind('}'), ", \"huge\": 1e999");
        std::ofstream(assets / file) << text;
        std::string err;
        EXPECT_EQ(RunOn(assets, err), 2);
        EXPECT_NE(err.find("bad game data: " + (assets / file).string()), std::string::npos) << err;
    }
}

TEST_F(RunTrace, ATraceOrInputLogThatCannotBeWrittenIsAnErrorNotASuccess) {
    for (bool trace : {true, false}) {
        SCOPED_TRACE(trace ? "--trace" : "--record");
        Options o = Bot(3, 2000, trace ? "data-trace" : "data-record");
        (trace ? o.trace : o.record) = "/dev/full";  // every write fails: no space left on the device
        testing::internal::CaptureStderr();
        // Any status but 0 will do; the text on stderr tells which of the two files failed and
        // why.
        EXPECT_NE(Runner::Run(o), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(trace ? "cannot write the trace /dev/full" : "cannot write the input log"),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace vorna
