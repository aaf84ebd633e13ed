// The screens of the real main scene: what each control opens, over the start and game-over
// screens, and that no tap on a panel ever reaches the board.
#include "support/ShippedSceneFixture.h"

#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/SoundService.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/CoinManager.h"
#include "game/player/ScoreManager.h"
#include "game/services/RewardedAdService.h"
#include "game/ui/AchievementsPanel.h"
#include "game/ui/CharacterSelectionPanel.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/DoubleExperienceControl.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/PremiumFeatures.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SharePanel.h"
#include "game/ui/VideoOverlay.h"
#include "game/ui/WatchForCoinsPanel.h"

namespace vorna {
namespace {

using MainScreens = ShippedSceneFixture;

// Which widgets each screen shows, as the screens' table has it (with the panels of the mobile
// services): the start screen of a launch, the play display and the results.
struct ScreenRow {
    const char* widget;
    bool start, play, gameOver;
};
const ScreenRow kScreenTable[] = {
    {"Header", true, true, true},          {"Title", true, false, false},
    {"PlayBtn", true, false, false},       {"RestartBtn", false, false, true},
    {"MenuButtons", true, false, true},    {"UpgradeBtn", true, false, true},
    {"CharactersBtn", true, false, true},  {"MenuSheetUI", false, false, false},
    {"QuestBtn", true, false, true},       {"QuestBoard", false, false, false},
    {"TopGroup", false, true, false},      {"BotGroup", false, true, false},
    {"PlayerBoard", false, false, true},   {"SettingsUI", false, false, false},
    {"DailyRewardBtn", true, false, true}, {"WatchRewardedAdBtn", false, false, true},
    {"DoubleXpBtn", false, false, true},   {"ShareUI", false, false, false},  // no window: no sharing
    {"MoreFromUs", true, false, false},    {"CharacterSelectionUI", false, false, false},
};

class ScreenTable : public ShippedSceneFixture {
protected:
    // Objects by name, hidden ones too.
    GameObject* Widget(const std::string& name) const {
        for (const auto& o : scene->Objects())
            if (o && o->name == name) return o.get();
        return nullptr;
    }
    void ExpectScreen(bool ScreenRow::*column, const char* screen) {
        for (const ScreenRow& row : kScreenTable) {
            GameObject* o = Widget(row.widget);
            ASSERT_NE(o, nullptr) << row.widget;
            EXPECT_EQ(Shown(o), row.*column) << row.widget << " on the " << screen;
        }
    }
};

TEST_F(ScreenTable, EachScreenShowsItsWidgets) {
    ExpectScreen(&ScreenRow::start, "start screen");
    TapOn(ui().playBtn);
    ExpectScreen(&ScreenRow::play, "play display");
    StepSeconds(0.6f);
    ScoreManager::Instance->AddExp(30);  // a run with something to double
    player().CurrentHP = 0.01f;
    StepFrames(2);
    StepSeconds(0.6f);  // the offer takes no press at first
    TapOn(ui().declineBtn);
    StepSeconds(1.5f);
    ExpectScreen(&ScreenRow::gameOver, "results");
}

// Each panel opens over the start screen and over the results, takes a tap where the play (or
// play again) control lies beneath it, and closes back to the same screen.
TEST_F(ScreenTable, EachPanelOpensOverTheScreensAndKeepsItsTaps) {
    struct PanelCase {
        const char* name;
        std::function<GameObject*()> opener, panel, close;
        bool modal = true;       // the quest board answers the confirm key itself (accept)
        Vec2 beneath{200, 915};  // over play and play again, off the panel's own controls
    };
    const PanelCase panels[] = {
        {"settings", [] { return SettingsPanel::Instance->openBtn->gameObject(); },
         [] { return SettingsPanel::Instance->settingsUI.Get(); },
         [] { return SettingsPanel::Instance->closeBtn->gameObject(); }},
        {"characters", [] { return CharacterSelectionPanel::Instance->openBtn->gameObject(); },
         [] { return CharacterSelectionPanel::Instance->characterSelectionUI.Get(); },
         [] { return CharacterSelectionPanel::Instance->closeBtn->gameObject(); }},
        {"leaderboard", [] { return LeaderboardPanel::Instance->openBtn->gameObject(); },
         [] { return LeaderboardPanel::Instance->leaderboardUI.Get(); },
         [] { return LeaderboardPanel::Instance->closeBtn->gameObject(); }},
        {"achievements", [] { return AchievementsPanel::Instance->openBtn->gameObject(); },
         [] { return AchievementsPanel::Instance->achievementsUI.Get(); },
         [] { return AchievementsPanel::Instance->closeBtn->gameObject(); }},
        {"quest board",
         [this] { return ui().questBtn.Get(); },
         [this] { return ui().questBoard.Get(); },
         [this] { return ui().declineQuestBtn->gameObject(); },
         false,
         {360, 800}},
    };
    for (bool results : {false, true}) {
        if (results) PlayAndDie(30);
        const GameState state = gm().GameState();
        bool ScreenRow::*column = results ? &ScreenRow::gameOver : &ScreenRow::start;
        for (const PanelCase& c : panels) {
            SCOPED_TRACE(std::string(c.name) + (results ? " over the results" : " over the start screen"));
            if (!Shown(c.opener())) OpenMenu();  // the panels a player reaches less often
            TapOn(c.opener());
            ASSERT_TRUE(Shown(c.panel()));
            if (c.modal) {
                EXPECT_TRUE(ModalOpen());
                PressKey(Key::Confirm);  // the keys leave the controls beneath alone too
            }
            TapAt(c.beneath);
            StepFrames(2);
            EXPECT_EQ(gm().GameState(), state);
            EXPECT_TRUE(player().JumpList.empty());
            EXPECT_TRUE(Shown(c.panel()));
            // Over the results the back key closes what the close control closes on the start screen.
            if (results && c.modal)
                PressKey(Key::Back);
            else
                TapOn(c.close());
            EXPECT_FALSE(Shown(c.panel()));
            EXPECT_EQ(gm().GameState(), state);
            ExpectScreen(column, "screen after closing");
        }
    }
}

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
    OpenMenu();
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
    OpenMenu();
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

// The results fit the run: a run of no rows and no experience gets no praise and no offer to
// double nothing; one with experience is offered the video, and says so once it doubled.
TEST_F(MainScreens, ARunOfNoRowsIsNotPraisedNorOfferedToDoubleNothing) {
    PlayAndDie();
    ASSERT_EQ(ScoreManager::Instance->Distance, 0);
    StepFrames(2);
    EXPECT_EQ(ui().resultsLineText->text.find("Nice"), std::string::npos) << ui().resultsLineText->text;
    EXPECT_FALSE(Shown(DoubleExperienceControl::Instance->doubleXpBtn));
}

TEST_F(MainScreens, TheResultsSayWhenTheExperienceDoubled) {
    PlayAndDie(40);
    StepFrames(2);
    DoubleExperienceControl& control = *DoubleExperienceControl::Instance;
    ASSERT_TRUE(Shown(control.doubleXpBtn));
    TapOn(control.doubleXpBtn);
    StepSeconds(VideoOverlay::Instance->videoLength + 0.5f);
    EXPECT_NE(ui().resultsLineText->text.find("doubled"), std::string::npos) << ui().resultsLineText->text;
}

// The double-experience video pays once per death; closed early it pays nothing and the offer
// stays.
TEST_F(MainScreens, DoubleExperiencePaysOncePerDeath) {
    PlayAndDie(30);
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
    EXPECT_FALSE(Shown(offer.watchRewardedAdBtn)) << "offered on the results only";
    PlayAndDie();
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

// The cross-promotion card shows when the ad service asks for it and leads to the achievements.
// "More games from us" asks the ad service for the studio's other games, and opens none of the
// game's own panels.
TEST_F(MainScreens, TheCrossPromotionLeadsToTheStudiosOtherGames) {
    AndroidAdBridge& bridge = *AndroidAdBridge::Instance;
    ASSERT_TRUE(bridge.Obj);
    EXPECT_EQ(bridge.HuiTuiID, 1) << "the shipped data wants the card";
    ASSERT_TRUE(Shown(bridge.Obj));
    SimulatedAdService& ads = SimulatedAdService::Default();
    ads.calls.clear();
    TapOn(bridge.Obj);
    ASSERT_FALSE(ads.calls.empty());
    EXPECT_EQ(ads.calls.back().method, "SetHuiTui");
    EXPECT_FALSE(ModalOpen());
    bridge.VideoHandleAds1("0");
    Step();
    EXPECT_FALSE(bridge.Obj->activeSelf());
}

}  // namespace
}  // namespace vorna
