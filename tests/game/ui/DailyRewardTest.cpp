// The daily reward: its clock, its file in the data folder, the amount rule, and the button and
// reward screen in the main scene.
#include <set>

#include "support/ShippedSceneFixture.h"

#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/Storage.h"
#include "engine/ui/Text.h"
#include "game/player/CoinManager.h"
#include "game/services/DailyRewardService.h"
#include "game/services/LocalDailyRewardService.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/RewardScreen.h"

namespace vorna {
namespace {

// In milliseconds, like nowUnixMillis: an hour is 3,600,000 and a day 86,400,000.
constexpr std::int64_t kHour = 60ll * 60 * 1000, kDay = 24 * kHour;
constexpr std::int64_t kClaim = 1'800'000'000'000;  // an instant in 2027

class DailyRewardClock : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        clock.nowUnixMillis = kClaim;
        clockFound_ = DeviceClock::Set(&clock);
    }
    void TearDown() override {
        DeviceClock::Set(clockFound_);
        SceneFixture::TearDown();
    }
    std::filesystem::path File() const { return Storage::DataDir() / LocalDailyRewardService::kFileName; }
    FixedDeviceClock clock;
    const DeviceClock* clockFound_ = nullptr;  // put back when the test ends
};

// Each case: a reward taken at kClaim, then the clock (and time zone) moved; due or not, and
// the wait shown.
TEST_F(DailyRewardClock, ARewardIsDueOnlyOnceTheClockReachesTheNextTime) {
    struct Case {
        const char* what;
        std::int64_t now;
        int offsetMinutes;
        bool due;
        std::int64_t wait;
    };
    const Case cases[] = {
        {"right after", kClaim, 0, false, kDay},
        {"a second before", kClaim + kDay - 1000, 0, false, 1000},
        {"a day later", kClaim + kDay, 0, true, 0},
        {"a week later", kClaim + 7 * kDay, 0, true, 0},
        {"clock set back two days", kClaim - 2 * kDay, 0, false, 3 * kDay},
        {"clock set back, then forward to just before", kClaim + kDay - 1, 0, false, 1},
        {"another time zone, an hour later", kClaim + kHour, 12 * 60, false, kDay - kHour},
    };
    LocalDailyRewardService service;
    EXPECT_TRUE(service.CanReward()) << "never taken: due at once";
    EXPECT_TRUE(service.StartWait());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock.nowUnixMillis = c.now;
        clock.offsetMinutes = c.offsetMinutes;
        EXPECT_EQ(service.CanReward(), c.due);
        EXPECT_EQ(service.MillisUntilReward(), c.wait);
        // The next launch reads the same time from the data folder.
        LocalDailyRewardService next;
        EXPECT_EQ(next.CanReward(), c.due);
    }
}

TEST_F(DailyRewardClock, ADamagedFileIsMovedAsideAndTheRewardIsDue) {
    for (const char* bytes : {"{\"next\": \"soon\"}", "\x01\x02garbage", "{\"next\": -5}", "[]"}) {
        SCOPED_TRACE(bytes);
        FileWriter::Flush();  // the last round's time is on the disk before the file is damaged
        for (const auto& entry : std::filesystem::directory_iterator(Storage::DataDir()))
            std::filesystem::remove(entry.path());
        ASSERT_TRUE(Storage::WriteFileAtomic(File(), bytes, nullptr));
        LocalDailyRewardService service;
        EXPECT_TRUE(service.CanReward());
        EXPECT_FALSE(std::filesystem::exists(File()));
        int asideCopies = 0;
        const std::string prefix = File().filename().string() + ".damaged-";
        for (const auto& entry : std::filesystem::directory_iterator(Storage::DataDir()))
            asideCopies += entry.path().filename().string().rfind(prefix, 0) == 0;
        EXPECT_EQ(asideCopies, 1) << "the damaged file is kept aside";
        EXPECT_TRUE(service.StartWait());
        EXPECT_FALSE(service.CanReward());
    }
}

TEST(DailyRewardAmount, RoundsDownToMultiplesOfFive) {
    std::set<std::int32_t> seen;
    // Draws from 12 to 29 give 10 for 12 to 14 and 25 for 25 to 29, so a result can lie below the
    // lower bound. If the draw is even, 10 comes up about once in six, and 400 draws are ample to
    // see the four values.
    for (int i = 0; i < 400; ++i) seen.insert(DailyRewardService::DrawAmount(12, 29));
    EXPECT_EQ(seen, (std::set<std::int32_t>{10, 15, 20, 25}));
    // Equal bounds leave a single value, already a multiple of five.
    EXPECT_EQ(DailyRewardService::DrawAmount(30, 30), 30);
}

// A reward whose wait cannot be stored is not paid: otherwise every launch would pay it again.
TEST_F(DailyRewardClock, AWaitThatCannotBeStoredPaysNothing) {
    std::filesystem::create_directories(File() / "inside");  // a folder where the file goes
    int paid = 0;
    for (int launch = 0; launch < 3; ++launch) {
        LocalDailyRewardService service;
        if (service.CanReward() && service.StartWait()) ++paid;
        FileWriter::Flush();
    }
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(std::filesystem::is_directory(File() / "inside"));
    EXPECT_TRUE(Log::Contains("the daily reward is not paid"));

    // Once the file can be written again the reward is paid, once.
    std::filesystem::remove_all(File());
    for (int launch = 0; launch < 3; ++launch) {
        LocalDailyRewardService service;
        if (service.CanReward() && service.StartWait()) ++paid;
    }
    EXPECT_EQ(paid, 1);
}

TEST(DailyRewardCountdown, TwoDigitsEach) {
    EXPECT_EQ(DailyRewardPanel::CountdownText((11 * 3600 + 5 * 60 + 9) * 1000ll), "11:05:09");
    EXPECT_EQ(DailyRewardPanel::CountdownText(0), "00:00:00");
    // Part of a second counts as a whole one, so 00:00:00 is not shown while time is left.
    EXPECT_EQ(DailyRewardPanel::CountdownText(500), "00:00:01");
    // Hours run on past 24 instead of turning into days.
    EXPECT_EQ(DailyRewardPanel::CountdownText(3 * kDay), "72:00:00");
}

class DailyRewardScreens : public ShippedSceneFixture {
protected:
    void SetUp() override {
        clock.nowUnixMillis = kClaim;
        clockFound_ = DeviceClock::Set(&clock);
        ShippedSceneFixture::SetUp();
    }
    void TearDown() override {
        ShippedSceneFixture::TearDown();
        DeviceClock::Set(clockFound_);
    }
    FixedDeviceClock clock;
    const DeviceClock* clockFound_ = nullptr;  // put back when the test ends
};

// The button on the first start screen, the count-up that pays once, then the countdown.
TEST_F(DailyRewardScreens, TheRewardCountsUpAndPaysOnce) {
    DailyRewardPanel& daily = *DailyRewardPanel::Instance;
    ASSERT_TRUE(Shown(daily.dailyRewardBtn));
    EXPECT_EQ(daily.dailyRewardBtnText->text, "Receive award!");
    const int before = CoinManager::Instance->Coins();
    TapOn(daily.dailyRewardBtn);
    RewardScreen& reward = *RewardScreen::Instance;
    ASSERT_TRUE(Shown(reward.rewardUI));
    EXPECT_FALSE(reward.Paid());
    EXPECT_EQ(CoinManager::Instance->Coins(), before) << "the coins come at the end of the count";
    StepSeconds(reward.countSeconds / 2);
    EXPECT_GT(reward.Shown(), 0);
    // With the half before it, one and a half times countSeconds have passed, safely beyond the
    // end of the count.
    StepSeconds(reward.countSeconds);
    EXPECT_TRUE(reward.Paid());
    const int paid = CoinManager::Instance->Coins() - before;
    EXPECT_GE(paid, 20);
    EXPECT_EQ(paid % 5, 0);
    TapOn(reward.closeBtn);
    // Closing can pay too, when the count is still running, so the total is compared again here.
    EXPECT_EQ(CoinManager::Instance->Coins() - before, paid) << "closing pays nothing more";
    // Still the full day, because stepping frames does not move the fixed clock.
    EXPECT_EQ(daily.dailyRewardBtnText->text, "24:00:00");
    TapOn(daily.dailyRewardBtn);
    EXPECT_FALSE(Shown(reward.rewardUI)) << "nothing is due";
    EXPECT_EQ(CoinManager::Instance->Coins() - before, paid);
}

TEST_F(DailyRewardScreens, ClosingEarlyStillPaysTheWholeAmountOnce) {
    const int before = CoinManager::Instance->Coins();
    // Called directly instead of through the button, as it returns the amount and lets the final
    // coins be checked exactly.
    const std::int32_t amount = DailyRewardPanel::Instance->GrabDailyReward();
    ASSERT_GT(amount, 0);
    Step();
    RewardScreen::Instance->HideRewardUI();
    // Time enough for a count that went on after closing to pay a second time.
    StepSeconds(2);
    EXPECT_EQ(CoinManager::Instance->Coins(), before + amount);
}

// After a run in this launch the start screen no longer offers it; the results screen does.
TEST_F(DailyRewardScreens, OnlyTheFirstStartScreenOfALaunchOffersIt) {
    PlayAndDie();
    EXPECT_TRUE(Shown(DailyRewardPanel::Instance->dailyRewardBtn));
    scene->LoadSceneNow("Main");
    StepFrames(2);
    // Confirms that this is the start screen. The reward has not been taken, so the button is
    // hidden because of the earlier run and not because of the wait.
    EXPECT_EQ(gm().GameState(), GameState::Prepare);
    EXPECT_FALSE(Shown(DailyRewardPanel::Instance->dailyRewardBtn));
}

// The button tells the player and pays nothing when the wait cannot be stored.
TEST_F(DailyRewardScreens, ARewardThatCannotBeStoredIsNotPaid) {
    std::filesystem::create_directories(Storage::DataDir() / LocalDailyRewardService::kFileName / "inside");
    const int before = CoinManager::Instance->Coins();
    EXPECT_EQ(DailyRewardPanel::Instance->GrabDailyReward(), 0);
    StepSeconds(3);
    RewardScreen::Instance->HideRewardUI();
    EXPECT_EQ(RewardScreen::Instance->captionText->text, "Your reward could not be saved: try later");
    EXPECT_EQ(CoinManager::Instance->Coins(), before);
}

}  // namespace
}  // namespace vorna
