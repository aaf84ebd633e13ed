// The screens of the real main scene: what each control opens, over the start and game-over
// screens, and that no tap on a panel ever reaches the board.
#include "MainScreensFixture.h"

#include "engine/Prefs.h"
#include "game/services/SoundService.h"
#include "game/player/ScoreManager.h"
#include "game/ui/DoubleExperienceControl.h"
#include "game/player/CoinManager.h"
#include "game/services/RewardedAdService.h"
#include "game/ui/PremiumFeatures.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/WatchForCoinsPanel.h"
#include "game/ui/VideoOverlay.h"

namespace vorna {
namespace {

using MainScreens = MainScreensFixture;

TEST_F(MainScreens, UpgradeOnTheGameOverScreenLeavesForTheSkillScreen) {
    PlayAndDie();
    ASSERT_TRUE(Shown(ui().upgradeBtn));
    TapOn(ui().upgradeBtn);
    Step();
    EXPECT_EQ(scene->name(), "SkillUpgrade");
}

// The switches act on the sound service at once, are kept in the prefs, and come back with the
// next launch; the buttons always show the state you hear.
TEST_F(MainScreens, SettingsSwitchTheSoundAtOnceAndKeepItInThePrefs) {
    NullSoundService sound;
    SoundService::Install(&sound);
    SettingsPanel& settings = *SettingsPanel::Instance;
    TapOn(settings.openBtn);
    ASSERT_TRUE(Shown(settings.settingsUI));
    EXPECT_TRUE(Shown(settings.soundOnBtn));
    EXPECT_FALSE(Shown(settings.soundOffBtn));
    EXPECT_TRUE(Shown(settings.musicOnBtn));

    TapOn(settings.soundOnBtn);
    EXPECT_TRUE(sound.Muted());
    EXPECT_EQ(Prefs::GetInt(SettingsPanel::kMutedPref, 0), 1);
    EXPECT_TRUE(Shown(settings.soundOffBtn));
    EXPECT_FALSE(Shown(settings.soundOnBtn));
    TapOn(settings.musicOnBtn);
    EXPECT_FALSE(sound.MusicOn());
    EXPECT_EQ(Prefs::GetInt(SettingsPanel::kMusicPref, 1), 0);
    EXPECT_TRUE(Shown(settings.musicOffBtn));

    // The next launch starts the service from the prefs.
    sound.muted = false;
    sound.music = true;
    Prefs::Reload();
    scene->LoadSceneNow("Main");
    StepFrames(2);
    EXPECT_TRUE(sound.Muted());
    EXPECT_FALSE(sound.MusicOn());
    TapOn(SettingsPanel::Instance->openBtn);
    EXPECT_TRUE(Shown(SettingsPanel::Instance->soundOffBtn));
    const int clicks = sound.Count(SoundRole::ButtonClick);
    TapOn(SettingsPanel::Instance->soundOffBtn);
    EXPECT_FALSE(sound.Muted());
    EXPECT_EQ(sound.Count(SoundRole::ButtonClick), clicks + 1) << "unmuting is heard at once";
    TapOn(SettingsPanel::Instance->closeBtn);
    EXPECT_FALSE(Shown(SettingsPanel::Instance->settingsUI));
    SoundService::Install(nullptr);
}

// The double-experience video pays once per death; closed early it pays nothing and the offer
// stays.
TEST_F(MainScreens, DoubleExperiencePaysOncePerDeath) {
    PlayAndDie();
    DoubleExperienceControl& control = *DoubleExperienceControl::Instance;
    ASSERT_TRUE(Shown(control.doubleXpBtn));
    VideoOverlay& video = *VideoOverlay::Instance;

    TapOn(control.doubleXpBtn);
    ASSERT_TRUE(video.Playing());
    EXPECT_EQ(AndroidAdBridge::ShiPin_Id, 1);
    EXPECT_FALSE(Shown(control.doubleXpBtn));
    video.Close();
    Step();
    EXPECT_TRUE(Shown(control.doubleXpBtn)) << "a video closed early leaves the offer";

    const int xp = player().CurrentXP, level = player().Level, runExp = ScoreManager::Instance->Exp;
    TapOn(control.doubleXpBtn);
    StepSeconds(video.videoLength + 0.5f);
    EXPECT_FALSE(video.Playing());
    EXPECT_TRUE(control.Used());
    EXPECT_FALSE(Shown(control.doubleXpBtn));
    EXPECT_TRUE(player().Level > level || player().CurrentXP == 2 * xp + runExp);
    // Nothing on this screen asks again.
    control.WatchForDoubleExperience();
    EXPECT_FALSE(video.Playing());
}

// Watch for coins plays the same video overlay; watched to the end the reward screen pays the
// ad's coins once, closed early nothing is paid and the offer comes back.
TEST_F(MainScreens, WatchingForCoinsPaysThroughTheRewardScreen) {
    WatchForCoinsPanel& offer = *WatchForCoinsPanel::Instance;
    AndroidAdBridge::ShiPin_Id = 0;
    ASSERT_TRUE(Shown(offer.watchRewardedAdBtn));
    VideoOverlay& video = *VideoOverlay::Instance;
    const int before = CoinManager::Instance->Coins();

    TapOn(offer.watchRewardedAdBtn);
    ASSERT_TRUE(video.Playing());
    EXPECT_FALSE(Shown(offer.watchRewardedAdBtn));
    video.Close();
    StepFrames(2);
    EXPECT_TRUE(Shown(offer.watchRewardedAdBtn));
    EXPECT_EQ(CoinManager::Instance->Coins(), before);

    TapOn(offer.watchRewardedAdBtn);
    StepSeconds(video.videoLength + 0.2f);
    ASSERT_TRUE(Shown(RewardScreen::Instance->rewardUI));
    StepSeconds(RewardScreen::Instance->countSeconds + 0.2f);
    EXPECT_EQ(CoinManager::Instance->Coins(), before + RewardedAdService::Current().RewardedCoins());
    EXPECT_FALSE(Shown(offer.watchRewardedAdBtn)) << "paid: not again on this screen";
    EXPECT_EQ(AndroidAdBridge::ShiPin_Id, 0) << "the bridge's purposes are left alone";
}

TEST_F(MainScreens, WatchForCoinsNeedsThePremiumFeatures) {
    scene->Find("MainCanvas")->GetComponent<PremiumFeatures>()->enabled = false;
    WatchForCoinsPanel::Instance->OfferWatchForCoins();
    EXPECT_FALSE(Shown(WatchForCoinsPanel::Instance->watchRewardedAdBtn));
}

}  // namespace
}  // namespace vorna
