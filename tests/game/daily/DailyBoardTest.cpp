// The local board of daily runs: each day's runs apart, best first, a damaged file kept aside;
// a run shows only once its code was found genuine, and the file's numbers are read as they are.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/FileWriter.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "game/daily/DailyBoard.h"
#include "support/SceneFixture.h"
#include "support/TrustedDailyCodes.h"

#include <nlohmann/json.hpp>

namespace vorna {
namespace {

// Runs reach the board two ways here: through DailyBoard::Add, or as JSON that a test puts
// straight into the board's file. What Of and Dates then return is compared with what was put in,
// and the file is read back to see what the board itself changed on disk. The code checker is
// shared state: the fixture installs one set of codes for each test, and some tests replace it
// through SetChecker. File access goes through a flush of FileWriter first, so a test and the
// board never work on the file at cross purposes.
class DailyBoardTest : public SceneFixture {
protected:
    // Flushing first keeps a save still pending from landing on top of the text. The stream is a
    // temporary, so it is closed, and the text written out, before this returns.
    void Write(const std::string& text) {
        FileWriter::Flush();
        std::ofstream(DailyBoard::FilePath(), std::ios::trunc) << text;
    }
    nlohmann::json OnDisk() {
        FileWriter::Flush();
        std::ifstream in(DailyBoard::FilePath());
        // The last argument turns exceptions off: text that is no JSON gives a discarded value
        // instead of a throw.
        return nlohmann::json::parse(in, nullptr, false);
    }
    void Installing() override { codes.emplace(); }  // in the test's own world
    void TearDown() override {
        // Reset by hand, since as a member it would otherwise outlive the base fixture's TearDown.
        codes.reset();
        SceneFixture::TearDown();
    }
    std::optional<TrustedDailyCodes> codes;
};

TEST_F(DailyBoardTest, RunsAreKeptPerDateBestFirst) {
    const DailyDate today = *DailyDate::Parse("2026-12-24"), tomorrow = *DailyDate::Parse("2026-12-25");
    EXPECT_TRUE(DailyBoard::Of(today).empty());
    // An entry is distance, kills, code, landings. Runs a and c tie at distance 17, so their
    // kills, 1 against 5, decide the order.
    DailyBoard::Add(today, {17, 1, "code-a", {{0, 1, 0}, {43, 2, 1}}});
    DailyBoard::Add(today, {40, 2, "code-b", {}});
    DailyBoard::Add(today, {17, 5, "code-c", {}});
    DailyBoard::Add(tomorrow, {3, 0, "code-d", {}});
    const auto runs = DailyBoard::Of(today);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].code, "code-b");
    EXPECT_EQ(runs[1].code, "code-c");  // the same distance: more kills first
    EXPECT_EQ(runs[2].code, "code-a");
    EXPECT_EQ(runs[2].landings, (std::vector<DailyLanding>{{0, 1, 0}, {43, 2, 1}}));
    ASSERT_EQ(DailyBoard::Of(tomorrow).size(), 1u);

    // These runs, distances 0 to 19, overfill the day. The 40 has to survive, so it is the weakest
    // runs that go.
    for (int i = 0; i < 20; ++i) DailyBoard::Add(today, {i, 0, "more", {}});
    EXPECT_EQ(DailyBoard::Of(today).size(), DailyBoard::kRunsPerDay);
    EXPECT_EQ(DailyBoard::Of(today).front().distance, 40);
}

TEST_F(DailyBoardTest, OnlyTheLatestDaysAreKeptAndNeverTheDayJustPlayed) {
    const DailyDate first = *DailyDate::Parse("2027-01-01");
    // Five days more than the board holds: offsets 0 to 4 fall out, and offset 5 is the oldest one
    // left.
    for (std::int64_t d = 0; d < std::int64_t(DailyBoard::kDays) + 5; ++d)
        DailyBoard::Add(DailyDate::FromDays(first.DaysSinceEpoch() + d), {int(d), 0, "c", {}});
    EXPECT_TRUE(DailyBoard::Of(first).empty());
    EXPECT_EQ(DailyBoard::Of(DailyDate::FromDays(first.DaysSinceEpoch() + 5)).size(), 1u);

    // A clock once set ahead filed the board's days full of later ones: today's run still stays.
    const DailyDate today = *DailyDate::Parse("2026-12-24");
    // This date is earlier than all those kept, so dropping simply the oldest day would lose the
    // run just filed. Another day has to make room, as the count stays at kDays.
    DailyBoard::Add(today, {9, 0, "today", {}});
    ASSERT_EQ(DailyBoard::Of(today).size(), 1u);
    EXPECT_EQ(DailyBoard::Dates().size(), DailyBoard::kDays);
    // Dates run newest first, so the earliest is at the back.
    EXPECT_EQ(DailyBoard::Dates().back(), today);
}

TEST_F(DailyBoardTest, ARunWhoseCodeIsNotGenuineIsNeitherFiledNorShownAndIsDropped) {
    const DailyDate today = *DailyDate::Parse("2026-12-24");
    EXPECT_FALSE(DailyBoard::Add(today, {99999, 0, "forged-a", {}}));
    EXPECT_TRUE(DailyBoard::Of(today).empty());
    EXPECT_TRUE(DailyBoard::Dates().empty());

    // Written past Add, so only the check made on reading can catch the forged run.
    Write(R"({"days":{"2026-12-24":[{"distance":99999,"kills":0,"code":"forged: not a code at all"},)"
          R"({"distance":12,"kills":1,"code":"real"}]}})");
    const auto runs = DailyBoard::Of(today);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].distance, 12);
    bool logged = false;
    for (const std::string& line : Log::Captured())
        logged |= line.find("distance 99999) is dropped: its code is not genuine") != std::string::npos;
    EXPECT_TRUE(logged);
    // Reading through Of was enough to rewrite the file; no Add came in between.
    EXPECT_EQ(OnDisk()["days"]["2026-12-24"].size(), 1u) << "the forged run left the file";

    // Without a checker nothing shows, and nothing is dropped either.
    DailyBoard::SetChecker({});
    EXPECT_TRUE(DailyBoard::Of(today).empty());
    EXPECT_EQ(OnDisk()["days"]["2026-12-24"].size(), 1u);
}

TEST_F(DailyBoardTest, ARunWhoseCheckerWritesItsCodeAnewIsKeptWithTheNewCode) {
    // A checker that keeps codes of an older form in a new one, as the game does with its older layout.
    DailyBoard::SetChecker([](const DailyDate&, DailyEntry& e) -> std::optional<std::string> {
        // The prefix is six characters long: "older:run-a" becomes "newer:run-a", while
        // "newer:run-b" passes unchanged. The entry comes by reference, so the change reaches the
        // board.
        if (e.code.rfind("older:", 0) == 0) e.code = "newer:" + e.code.substr(6);
        return std::string();
    });
    const DailyDate today = *DailyDate::Parse("2026-12-24");
    Write(R"({"days":{"2026-12-24":[{"distance":30,"kills":2,"code":"older:run-a"},)"
          R"({"distance":12,"kills":1,"code":"newer:run-b"}]}})");
    const auto runs = DailyBoard::Of(today);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].code, "newer:run-a");
    EXPECT_EQ(runs[1].code, "newer:run-b");
    EXPECT_EQ(OnDisk()["days"]["2026-12-24"][0]["code"], "newer:run-a") << "the file keeps the new form";
    EXPECT_EQ(OnDisk()["days"]["2026-12-24"][1]["code"], "newer:run-b");
    bool logged = false;
    for (const std::string& line : Log::Captured())
        logged |= line.find("distance 30) is kept with its code in this game's layout") != std::string::npos;
    EXPECT_TRUE(logged);
    // A run filed with an older code is filed with the new one.
    EXPECT_TRUE(DailyBoard::Add(today, {40, 0, "older:run-c", {}}));
    // Distance 40 beats 30, so the new run leads both here and in the file.
    EXPECT_EQ(DailyBoard::Of(today).front().code, "newer:run-c");
    EXPECT_EQ(OnDisk()["days"]["2026-12-24"][0]["code"], "newer:run-c");
}

TEST_F(DailyBoardTest, NumbersOfTheFileAreCheckedNotWrapped) {
    const DailyDate today = *DailyDate::Parse("2026-12-24");
    // The limit is that of a signed 32-bit int: 2147483647 still shows, and one more does not.
    struct Case {
        const char* entry;
        bool shown;
    } cases[] = {
        {R"({"distance":4294967303,"kills":0,"code":"a"})", false},  // 2^32 + 7 is no 7
        {R"({"distance":18446744073709551615,"kills":0,"code":"a"})", false},
        {R"({"distance":-3,"kills":0,"code":"a"})", false},
        {R"({"distance":5,"kills":2147483648,"code":"a"})", false},
        {R"({"distance":5.5,"kills":0,"code":"a"})", false},
        {R"({"distance":2147483647,"kills":0,"code":"a"})", true},
    };
    for (const Case& c : cases) {
        // Each case replaces the whole file, so none sees the run before it.
        Write(std::string(R"({"days":{"2026-12-24":[)") + c.entry + "]}}");
        EXPECT_EQ(DailyBoard::Of(today).size(), c.shown ? 1u : 0u) << c.entry;
    }
    // Landings off the board's lanes or rows are not taken.
    Write(R"({"days":{"2026-12-24":[{"distance":9,"kills":1,"code":"x","landings":)"
          R"([[0,1,0],[5,2147483647,1],[6,3,1],[7,-1,1],[8,0,-2],[4294967296,1,1],[9,2,1],[1,2]]}]}})");
    const auto runs = DailyBoard::Of(today);
    ASSERT_EQ(runs.size(), 1u);
    // A bad landing costs only itself, not its run. 4294967296 is 2^32, which would pass as 0 if
    // cut to 32 bits, and [1,2] lacks its third number.
    EXPECT_EQ(runs[0].landings, (std::vector<DailyLanding>{{0, 1, 0}, {9, 2, 1}}));
}

TEST_F(DailyBoardTest, ADamagedBoardIsKeptAsideAndStartsEmpty) {
    Write("{ not a board");
    const DailyDate today = *DailyDate::Parse("2026-12-24");
    // This read is what sets the damaged file aside, so it must come before the directory is
    // searched.
    EXPECT_TRUE(DailyBoard::Of(today).empty());
    int aside = 0;
    // Only the start of the name is matched, as more follows ".damaged-".
    for (const auto& entry : std::filesystem::directory_iterator(DailyBoard::FilePath().parent_path()))
        aside += entry.path().filename().string().rfind(
                     DailyBoard::FilePath().filename().string() + ".damaged-", 0) == 0;
    EXPECT_EQ(aside, 1) << "the damaged board is kept aside";
    // Entries of the wrong shape are skipped, the good ones kept.
    Write(
        R"({"days":{"2026-12-24":[{"distance":"far"},{"distance":9,"kills":1,"code":"x","landings":[[1,2],[5,1,1]]}]}})");
    const auto runs = DailyBoard::Of(today);
    ASSERT_EQ(runs.size(), 1u);
    // Of the two landings only [5,1,1] is complete.
    EXPECT_EQ(runs[0].landings.size(), 1u);
}

}  // namespace
}  // namespace vorna
