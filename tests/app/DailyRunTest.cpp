// The daily run: its date, seed and loadout, its result codes, and the checks a code meets.
// The codes are made and checked in processes of their own, as two players on two machines.
#include <gtest/gtest.h>

#include "support/TestDir.h"
#include "support/VornaProcess.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include "app/CommandLine.h"
#include "app/DailyRunner.h"
#include "app/ResultCode.h"
#include "engine/Log.h"
#include "game/daily/DailyDate.h"
#include "game/daily/DailyRun.h"
#include "game/flow/SimulatedAdService.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;

// Takes the first line that starts with the key and a space: "distance 120" gives "120" for
// "distance". A missing key gives an empty string, which then fails the caller's comparison.
std::string Field(const VornaProcess& p, const std::string& key) {
    for (const std::string& l : p.lines)
        if (l.rfind(key + " ", 0) == 0) return l.substr(key.size() + 1);
    return "";
}

class DailyRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Named after the running test, so tests running side by side do not share a folder. It is
        // emptied at the start, not the end, so a failed test leaves its files to look at.
        dir =
            TestDir(std::string("daily-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // A day's bot run made in its own process with its own data folder; the code is the last line.
    VornaProcess Play(const std::string& date, const std::string& data,
                      const std::string& more = "--seconds 30") {
        // The options in more go to the command line as they stand. The data folder travels in the
        // environment, in quotes so that a path with spaces survives the shell.
        return RunVorna("--headless --bot --daily --date " + date + " " + more,
                        "VORNA_DATA_DIR='" + (dir / data).string() + "'");
    }
    static std::string Code(const VornaProcess& p) { return p.lines.empty() ? "" : p.lines.back(); }
    fs::path dir;
};

TEST(DailyDateTest, TextsAndDays) {
    // The accepted years start at 2000, and the text must have exactly the ten-character form:
    // "+026-01-01" has the right length but a sign where a digit belongs.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"2026-12-24", true},  {"2024-02-29", true},   {"2000-01-01", true},  {"2026-02-29", false},
        {"1900-02-29", false}, {"1999-12-31", false},  {"2026-13-01", false}, {"2026-04-31", false},
        {"2026-1-01", false},  {"2026-01-01x", false}, {"+026-01-01", false}, {"", false},
    };
    for (const Case& c : cases) {
        const auto d = DailyDate::Parse(c.text);
        EXPECT_EQ(bool(d), c.ok) << c.text;
        if (d) {
            EXPECT_EQ(d->ToString(), c.text);
        }
    }
    // Each count must survive the trip to a date and back. 59 is 1970-03-01, 11016 is the leap day
    // 2000-02-29, 20811 is 2026-12-24 and 2932896 is 9999-12-31.
    for (std::int64_t days : {0LL, 1LL, 59LL, 365LL, 11016LL, 20811LL, 2932896LL})
        EXPECT_EQ(DailyDate::FromDays(days).DaysSinceEpoch(), days);
    // A day starts at midnight UTC: the last millisecond before it is the day before.
    EXPECT_EQ(DailyDate::FromUnixMillis(1'798'070'400'000LL).ToString(), "2026-12-24");
    EXPECT_EQ(DailyDate::FromUnixMillis(1'798'070'400'000LL - 1).ToString(), "2026-12-23");
    // The day has to be rounded down: plain integer division would turn -1 into day 0 and give
    // 1970-01-01.
    EXPECT_EQ(DailyDate::FromUnixMillis(-1).ToString(), "1969-12-31");
}

TEST(DailyDateTest, TheCommandLineTakesOnlyAGoodDateWithDaily) {
    std::string error;
    auto o = CommandLine::Parse({"--headless", "--bot", "--daily", "--date", "2026-12-24", "--seconds", "5"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->daily);
    EXPECT_EQ(o->date, "2026-12-24");
    const std::vector<std::string> bad[] = {
        {"--headless", "--bot", "--daily", "--date", "2026-02-30"},
        {"--headless", "--bot", "--date", "2026-02-03"},
        {"--daily", "--bot"},
        {"--headless", "--bot", "--daily", "--replay", "x"},
    };
    for (const auto& args : bad) EXPECT_FALSE(CommandLine::Parse(args, error)) << args.back();
}

TEST_F(DailyRunTest, TwoMachinesDeriveTheSameSeedForADayAndAnotherForTheNext) {
    // One folder holds another player's progress and coins; the day's run must not care.
    ASSERT_EQ(
        RunVorna("--headless --bot --seconds 40 --seed 5 --data-dir '" + (dir / "veteran").string() + "'")
            .status,
        0);
    // The second and third runs share a folder, so the day is the only thing that sets them apart.
    const VornaProcess a = Play("2026-12-24", "veteran"), b = Play("2026-12-24", "newcomer"),
                       c = Play("2026-12-25", "newcomer");
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    ASSERT_EQ(c.status, 0);
    // The first line of output carries the day, the seed as 16 hex digits and the loadout, in that
    // order of groups.
    const std::regex seed("^daily (\\S+) \\(seed ([0-9a-f]{16})\\): (.+)$");
    std::smatch ma, mb, mc;
    ASSERT_TRUE(std::regex_match(a.lines[0], ma, seed)) << a.lines[0];
    ASSERT_TRUE(std::regex_match(b.lines[0], mb, seed));
    ASSERT_TRUE(std::regex_match(c.lines[0], mc, seed));
    EXPECT_EQ(ma[2], mb[2]);
    EXPECT_NE(mb[2], mc[2]);
    EXPECT_EQ(ma[3], mb[3]);  // the same loadout
    // The same bot on the same day plays the same run, byte for byte, on both machines.
    EXPECT_EQ(Code(a), Code(b));
    EXPECT_NE(Code(b), Code(c));
}

TEST_F(DailyRunTest, ACodeMadeInOneProcessIsGenuineInAnotherWithTheSameDistance) {
    const VornaProcess made = Play("2026-12-24", "player", "--seconds 60");
    ASSERT_EQ(made.status, 0);
    const std::string code = Code(made);
    EXPECT_LT(code.size(), 600u) << "a minute's run should stay a few hundred characters";
    const std::regex summary("^distance (\\d+), kills (\\d+), .*");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(made.lines[1], m, summary)) << made.lines[1];
    // Rules out a run that went nowhere, whose distance would match too easily.
    EXPECT_GT(std::stoi(m[1]), 10);

    const VornaProcess checked = RunVorna("--verify '" + code + "'");
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_EQ(checked.lines.back(), "genuine");
    EXPECT_EQ(Field(checked, "date"), "2026-12-24");
    EXPECT_EQ(Field(checked, "distance"), m[1].str());
    EXPECT_EQ(Field(checked, "kills"), m[2].str());
    // From standard input, as a script pipes it.
    std::ofstream(dir / "code.txt") << code << "\n";
    // A dash makes --verify read standard input, and the newline after the code must not spoil it.
    const VornaProcess fromFile = RunVorna("--verify - < '" + (dir / "code.txt").string() + "'");
    EXPECT_EQ(fromFile.status, 0) << fromFile.out;
    EXPECT_EQ(Field(fromFile, "distance"), m[1].str());
}

TEST_F(DailyRunTest, AnyChangedCharacterIsRefusedAsDamaged) {
    const std::string code = Code(Play("2026-12-26", "player", "--seconds 20"));
    ASSERT_FALSE(code.empty());
    ResultCode::Fault fault;
    std::string error;
    // The untouched code has to decode first, or the refusals below would prove nothing about the
    // changes.
    ASSERT_TRUE(ResultCode::Decode(code, fault, error)) << error;
    int refused = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        for (char with : {'A', 'B', 'z', '0', '_', '.'}) {
            // Putting the same character back would leave the code valid.
            if (code[i] == with) continue;
            std::string changed = code;
            changed[i] = with;
            const bool read = bool(ResultCode::Decode(changed, fault, error));
            EXPECT_FALSE(read) << "position " << i << " changed to " << with;
            if (!read) {
                EXPECT_EQ(fault, ResultCode::Fault::Damaged) << i << ": " << error;
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0);
    // Sound checksums over values no run has: a huge screen, a touch off every screen.
    for (auto forge : {+[](std::vector<InputFrame>& f) {
                           f[5].screen = {1e9f, 4.0f};
                       },
                       +[](std::vector<InputFrame>& f) {
                           // NaN compares false with any bound, so a check that only looks for too
                           // small or too large would let it through.
                           f[0].screen = {NAN, 4.0f};
                       },
                       +[](std::vector<InputFrame>& f) {
                           f[2].AddTouch(0, TouchPhase::Began, {INFINITY, 1});
                       }}) {
        // Encode writes checksums that fit the forged frames, so only Decode's checks on the
        // values themselves can refuse them. The frames are copied out, changed, and added again
        // after ClearFrames.
        ResultCode forged = *ResultCode::Decode(code, fault, error);
        std::vector<InputFrame> frames = forged.Frames();
        forge(frames);
        forged.ClearFrames();
        for (const InputFrame& f : frames) forged.Add(f);
        EXPECT_FALSE(ResultCode::Decode(forged.Encode(), fault, error));
        EXPECT_EQ(fault, ResultCode::Fault::Damaged);
    }
    // Cut short, or nothing at all.
    EXPECT_FALSE(ResultCode::Decode(code.substr(0, code.size() - 1), fault, error));
    EXPECT_FALSE(ResultCode::Decode("", fault, error));

    std::string changed = code;
    // Picks a letter that differs from the one already there, so the code is certain to change.
    changed[code.size() / 2] = changed[code.size() / 2] == 'Q' ? 'R' : 'Q';
    const VornaProcess checked = RunVorna("--verify '" + changed + "'");
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.out.find("not genuine: damaged"), std::string::npos) << checked.out;
}

TEST_F(DailyRunTest, ACodeOfAnotherGameVersionIsRefusedWithAMessage) {
    // Another version: the same game with one tuning value changed.
    const fs::path assets = dir / "assets";
    fs::copy(VORNA_ASSET_DIR, assets, fs::copy_options::recursive);
    std::ifstream in(assets / "main.json");
    std::stringstream s;
    s << in.rdbuf();
    std::string main = s.str();
    const std::size_t at = main.find("\"bleedSpeed\": 5,");
    // If the tuning value in the asset is ever edited, the test stops here instead of comparing
    // two equal versions. The 16 in the next line is the length of the searched text.
    ASSERT_NE(at, std::string::npos);
    main.replace(at, 16, "\"bleedSpeed\": 4,");
    std::ofstream(assets / "main.json", std::ios::trunc) << main;

    const VornaProcess made = RunVorna("--headless --bot --daily --date 2026-12-24 --seconds 10",
                                       "VORNA_ASSET_DIR='" + assets.string() + "'");
    ASSERT_EQ(made.status, 0);
    // Checked without the changed asset folder, so the two processes disagree about the version.
    const VornaProcess checked = RunVorna("--verify '" + Code(made) + "'");
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.out.find("not genuine: another version: the code was made by game version"),
              std::string::npos)
        << checked.out;
    EXPECT_NE(checked.out.find("this is " + ResultCode::GameVersion()), std::string::npos) << checked.out;
}

TEST_F(DailyRunTest, AClaimTheReplayDoesNotReachIsRefused) {
    const std::string code = Code(Play("2026-12-26", "player", "--seconds 20"));
    ResultCode::Fault fault;
    std::string error;
    auto decoded = ResultCode::Decode(code, fault, error);
    ASSERT_TRUE(decoded) << error;
    // Each forged result is encoded again with matching checksums, so it reads as a sound code and
    // only playing it back can expose the claim. The skill step (s + 1) % 3 gives another valid
    // index: 2 becomes 0.
    struct Case {
        std::function<void(ResultCode&)> forge;
        const char* says;
    } cases[] = {
        {[](ResultCode& c) { c.distance += 1; }, "not genuine: distance not reached"},
        {[](ResultCode& c) { c.kills += 3; }, "not genuine: the code claims"},
        {[](ResultCode& c) { c.loadout.skills[0] = (c.loadout.skills[0] + 1) % 3; },
         "not genuine: the loadout"},
        {[](ResultCode& c) {
             // Keeps the claimed totals but only the first half of the input. The frames are
             // copied before ClearFrames drops them.
             const std::vector<InputFrame> frames = c.Frames();
             c.ClearFrames();
             for (std::size_t i = 0; i < frames.size() / 2; ++i) c.Add(frames[i]);
         },
         "not genuine"},
    };
    for (const Case& c : cases) {
        ResultCode forged = *decoded;
        c.forge(forged);
        const VornaProcess checked = RunVorna("--verify '" + forged.Encode() + "'");
        EXPECT_EQ(checked.status, 1) << c.says;
        EXPECT_NE(checked.out.find(c.says), std::string::npos) << checked.out;
    }
}

TEST_F(DailyRunTest, WatchingOrPlayingADailyRunChangesNoFileInTheDataFolder) {
    const fs::path data = dir / "data";
    ASSERT_EQ(RunVorna("--headless --bot --seconds 40 --seed 3 --data-dir '" + data.string() + "'").status,
              0);
    const auto before = SnapshotFiles(data);
    // Makes sure the ordinary run left files to disturb; two empty snapshots would be equal
    // whatever happened.
    ASSERT_GE(before.size(), 3u);  // the save, the quest, the prefs and the log
    const std::string env = "VORNA_DATA_DIR='" + data.string() + "'";
    const VornaProcess made = RunVorna("--headless --bot --daily --date 2026-12-24 --seconds 30", env);
    ASSERT_EQ(made.status, 0);
    ASSERT_EQ(RunVorna("--verify '" + Code(made) + "'", env).status, 0);
    // Compares the folder after both the daily run and its verification, which ran with this same
    // data folder.
    EXPECT_EQ(SnapshotFiles(data), before);

    // And no data folder at all is made where none was.
    const fs::path none = dir / "none";
    EXPECT_EQ(RunVorna("--verify '" + Code(made) + "'", "VORNA_DATA_DIR='" + none.string() + "'").status, 0);
    EXPECT_FALSE(fs::exists(none));
}

TEST_F(DailyRunTest, ADailyRunEndsAtItsFirstDeathWithoutARevive) {
    // In this process, so the ad service's calls can be read.
    FILE* out = std::tmpfile();
    // The options are filled in directly, so CommandLine::Parse and its checks play no part here.
    Options o;
    o.headless = o.bot = o.daily = true;
    o.date = "2026-12-25";
    o.seconds = 600;
    o.botRows = 40;  // the bot would outlast the ten minutes
    ASSERT_EQ(DailyRunner::Play(o, out), 0);
    std::rewind(out);
    // Must hold the whole code line, or fgets would return it in pieces and the count of three
    // lines would fail.
    char line[1024];
    std::vector<std::string> lines;
    while (std::fgets(line, sizeof line, out)) lines.emplace_back(line);
    std::fclose(out);
    // The day's line, the summary and the code.
    ASSERT_EQ(lines.size(), 3u);
    // Shows that the run ended by a death and not by reaching the 600 seconds.
    EXPECT_EQ(lines[1].find("still alive"), std::string::npos) << lines[1];
    for (const auto& call : SimulatedAdService::Default().calls)
        EXPECT_NE(call.method, "ShowVideoAD") << "a daily run asked for a revive video";
    // Play must leave no daily run behind, or later code in this process would still count as part
    // of it.
    EXPECT_FALSE(DailyRun::Active());
}

}  // namespace
}  // namespace vorna
