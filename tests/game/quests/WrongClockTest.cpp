// A device clock set wrong (before 1970, before the game existed, far past 2100): its readings are
// unknown. The daily reward, the quest timer, the leaderboard and the daily board take nothing
// away for them, pay nothing twice, and move no file aside; a true clock afterwards carries on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "QuestFixture.h"
#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/Storage.h"
#include "game/daily/DailyBoard.h"
#include "game/save/DateTime.h"
#include "game/services/LocalDailyRewardService.h"
#include "game/services/LocalGameServices.h"
#include "game/ui/PanelControls.h"
#include "support/TrustedDailyCodes.h"

namespace vorna {
namespace {

constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kTrue = 1'800'000'000'000;  // 2027-01-15 08:00 UTC, a clock that reads true

struct WrongClock {
    const char* what;
    std::int64_t now;
};
constexpr WrongClock kWrongClocks[] = {
    {"a minute before 1970", -60'000},
    {"1970 itself", 0},
    {"1900", -2'208'988'800'000},
    {"a year before the game", 1'735'689'600'000},  // 2025-01-01
    {"the first instant of 2100", DateTime::kLatestKnownMillis + 1},
    {"2150", 5'680'281'600'000},
    {"the year 10000", 253'402'300'800'000},
};

int FilesMovedAside() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(Storage::DataDir()))
        n += e.path().filename().string().find(".damaged-") != std::string::npos;
    return n;
}

class WrongClockTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        found_ = DeviceClock::Set(&clock);
    }
    void TearDown() override {
        DeviceClock::Set(found_);
        SceneFixture::TearDown();
    }
    /// An empty data folder for the next case.
    void Empty() {
        FileWriter::Flush();
        for (const auto& e : std::filesystem::directory_iterator(Storage::DataDir()))
            std::filesystem::remove_all(e.path());
    }
    FixedDeviceClock clock;

private:
    const DeviceClock* found_ = nullptr;
};

TEST_F(WrongClockTest, TheDailyRewardIsDueOnceAndTheNextWaitsADayOfTrueTime) {
    for (const WrongClock& c : kWrongClocks) {
        SCOPED_TRACE(c.what);
        Empty();
        clock.nowUnixMillis = c.now;
        {
            LocalDailyRewardService service;
            EXPECT_TRUE(service.CanReward()) << "the first reward is due on any clock";
            EXPECT_TRUE(service.StartWait());
            EXPECT_FALSE(service.CanReward());
            clock.nowUnixMillis = c.now + 3 * kDay;
            EXPECT_FALSE(service.CanReward()) << "a wrong clock moving on pays nothing";
        }
        FileWriter::Flush();
        clock.nowUnixMillis = kTrue;  // put right; the next start reads the file again
        LocalDailyRewardService service;
        EXPECT_FALSE(service.CanReward()) << "not paid twice";
        EXPECT_EQ(service.MillisUntilReward(), service.intervalMillis);
        clock.nowUnixMillis = kTrue + kDay - 1;
        EXPECT_FALSE(service.CanReward());
        clock.nowUnixMillis = kTrue + kDay;
        EXPECT_TRUE(service.CanReward()) << "and not put off for years";
        // A reward taken on the true clock, then the clock set wrong: still not due, nor lost.
        EXPECT_TRUE(service.StartWait());
        clock.nowUnixMillis = c.now;
        EXPECT_FALSE(service.CanReward());
        clock.nowUnixMillis = kTrue + 2 * kDay;
        EXPECT_TRUE(service.CanReward());
        EXPECT_EQ(FilesMovedAside(), 0);
    }
}

TEST_F(WrongClockTest, LeaderboardRunsOfAnUnknownDateStayOnTheBoard) {
    for (const WrongClock& c : kWrongClocks) {
        SCOPED_TRACE(c.what);
        Empty();
        LocalGameServices services;
        services.Initialize();
        GameServices::Run run;
        run.character = "Knight";
        run.distance = 20;
        run.dateMillis = kTrue;
        services.ReportRun(run);
        run.distance = 80;
        run.dateMillis = c.now;  // as a version that trusted the clock wrote it
        services.ReportRun(run);
        FileWriter::Flush();

        LocalGameServices next;  // the next start
        next.Initialize();
        const auto runs = next.Leaderboard();
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].distance, 80);
        EXPECT_EQ(PanelControls::DateText(runs[0].dateMillis), "date unknown");
        EXPECT_EQ(runs[1].dateMillis, kTrue);
        bool unlocked = false;
        for (const auto& a : next.Achievements()) unlocked |= a.id == "first_steps" && a.unlocked;
        EXPECT_TRUE(unlocked) << "an achievement of an unknown date stays unlocked";
        EXPECT_EQ(FilesMovedAside(), 0);
    }
}

TEST_F(WrongClockTest, TheDailyBoardFilesNoRunUnderAnUnknownDayAndKeepsTheOthers) {
    const TrustedDailyCodes codes;
    const DailyDate known = DailyDate::FromUnixMillis(kTrue);
    for (const WrongClock& c : kWrongClocks) {
        SCOPED_TRACE(c.what);
        Empty();
        DailyBoard::Add(known, {12, 1, "known", {}});
        const DailyDate wrong = DailyDate::FromUnixMillis(c.now);
        DailyBoard::Add(wrong, {40, 2, "wrong", {}});
        EXPECT_TRUE(DailyBoard::Of(wrong).empty());
        FileWriter::Flush();
        // A board that holds such a day (an older version filed it) is read as it is.
        std::ofstream(DailyBoard::FilePath(), std::ios::trunc)
            << R"({"days":{")" << wrong.ToString() << R"(":[{"distance":40,"kills":2,"code":"wrong"}],")"
            << known.ToString() << R"(":[{"distance":12,"kills":1,"code":"known"}]}})";
        EXPECT_EQ(DailyBoard::Dates(), std::vector<DailyDate>{known});
        ASSERT_EQ(DailyBoard::Of(known).size(), 1u);
        EXPECT_EQ(FilesMovedAside(), 0);
    }
}

class WrongClockQuestTest : public QuestFixture {};

TEST_F(WrongClockQuestTest, AnAcceptedQuestIsNeitherLostNorStartedOnAnUnknownTime) {
    for (const WrongClock& c : kWrongClocks) {
        SCOPED_TRACE(c.what);
        // Accepted on the true clock, then the clock set wrong for a long while: the timer stands.
        clock.nowUnixMillis = kQuestNoon;
        Load();
        if (!quests().IsQuestEnable) {
            ASSERT_TRUE(quests().AcceptQuest());
        }
        clock.nowUnixMillis = c.now;
        StepSeconds(1);
        EXPECT_TRUE(quests().IsQuestEnable);
        EXPECT_EQ(quests().timeStart.unixMillis, kQuestNoon);
        clock.nowUnixMillis = kQuestNoon + 11 * kHour;
        Step();
        EXPECT_TRUE(quests().IsQuestEnable) << "eleven true hours: still running";

        // Drawn and accepted on the wrong clock: the next start on a true clock gives it its full time.
        clock.nowUnixMillis = c.now;
        quests().RenewQuest();
        ASSERT_TRUE(quests().AcceptQuest());
        const std::string accepted = quests().currentQuestName;
        FileWriter::Flush();
        clock.nowUnixMillis = kQuestNoon;
        Reload();
        StepSeconds(1);
        EXPECT_TRUE(quests().IsQuestEnable) << "not taken away for a date that never was";
        EXPECT_EQ(quests().currentQuestName, accepted);
        EXPECT_EQ(quests().timeStart.unixMillis, kQuestNoon);
        clock.nowUnixMillis = kQuestNoon + 12 * kHour;
        Step();
        EXPECT_TRUE(quests().IsNewQuest) << "twelve true hours later it runs out as any quest does";
        EXPECT_EQ(FilesMovedAside(), 0);
    }
}

}  // namespace
}  // namespace vorna
