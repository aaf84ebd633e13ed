// The local board of daily runs: each day's runs apart, best first, a damaged file kept aside.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Storage.h"
#include "game/daily/DailyBoard.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

class DailyBoardTest : public SceneFixture {};

TEST_F(DailyBoardTest, RunsAreKeptPerDateBestFirst) {
    const DailyDate today = *DailyDate::Parse("2026-12-24"), tomorrow = *DailyDate::Parse("2026-12-25");
    EXPECT_TRUE(DailyBoard::Of(today).empty());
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

    for (int i = 0; i < 20; ++i) DailyBoard::Add(today, {i, 0, "more", {}});
    EXPECT_EQ(DailyBoard::Of(today).size(), DailyBoard::kRunsPerDay);
    EXPECT_EQ(DailyBoard::Of(today).front().distance, 40);
}

TEST_F(DailyBoardTest, OnlyTheLatestDaysAreKept) {
    const DailyDate first = *DailyDate::Parse("2026-01-01");
    for (std::int64_t d = 0; d < std::int64_t(DailyBoard::kDays) + 5; ++d)
        DailyBoard::Add(DailyDate::FromDays(first.DaysSinceEpoch() + d), {int(d), 0, "c", {}});
    EXPECT_TRUE(DailyBoard::Of(first).empty());
    EXPECT_EQ(DailyBoard::Of(DailyDate::FromDays(first.DaysSinceEpoch() + 5)).size(), 1u);
}

TEST_F(DailyBoardTest, ADamagedBoardIsKeptAsideAndStartsEmpty) {
    std::ofstream(DailyBoard::FilePath()) << "{ not a board";
    const DailyDate today = *DailyDate::Parse("2026-12-24");
    EXPECT_TRUE(DailyBoard::Of(today).empty());
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DailyBoard::FilePath().parent_path()))
        aside += entry.path().filename().string().rfind(DailyBoard::FilePath().filename().string() + ".damaged-", 0) == 0;
    EXPECT_EQ(aside, 1) << "the damaged board is kept aside";
    // Entries of the wrong shape are skipped, the good ones kept.
    std::ofstream(DailyBoard::FilePath(), std::ios::trunc)
        << R"({"days":{"2026-12-24":[{"distance":"far"},{"distance":9,"kills":1,"code":"x","landings":[[1,2],[5,1,1]]}]}})";
    const auto runs = DailyBoard::Of(today);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].landings.size(), 1u);
}

}  // namespace
}  // namespace vorna
