#pragma once
// Every screen and panel of the main scene, opened the way the game opens it and filled with the
// longest texts it can show: the layout test checks each one at a table of screen sizes and the
// gallery draws each one to a PNG.
#include <functional>
#include <string>
#include <vector>

#include "MainSceneRender.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AssistOptions.h"
#include "game/player/CoinManager.h"
#include "game/player/ScoreManager.h"
#include "game/skills/SkillTreeController.h"
#include "game/ui/AchievementsPanel.h"
#include "game/ui/AssistPanel.h"
#include "game/ui/CharacterSelectionPanel.h"
#include "game/ui/DailyPanel.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/DoubleExperienceControl.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SharePanel.h"
#include "game/ui/SkillButtonController.h"
#include "game/ui/SkillUpgradeManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSprites.h"
#include "game/ui/VideoOverlay.h"
#include "game/ui/WatchForCoinsPanel.h"
#include "game/world/BuffPackController.h"

namespace vorna {

struct MainScreen {
    const char* name;
    /// Opens the screen; returns the roots whose widgets show (a screen may span two canvases).
    std::function<std::vector<GameObject*>()> open;
    std::function<void()> close;
};

class MainScreens : public MainSceneRender {
public:
    /// The screens the game is played on: the reference, a small phone, two tall 20:9 phones,
    /// a 16:10 and a 4:3 tablet, a landscape desktop window and a 20:9 phone held sideways.
    static constexpr Vec2 kSizes[] = {{720, 1280},  {480, 854},   {1080, 2400}, {1440, 3200},
                                      {1200, 1920}, {1536, 2048}, {1280, 720},  {2400, 1080}};

protected:
    void SetUp() override {
        MainSceneRender::SetUp();
        // The app puts the daily run's controls over the start screen after each load.
        if (!DailyPanel::Instance) DailyPanel::Install(*scene);
        StepAt(screen);
    }

    /// One frame at a screen size of the test's own (the plain fixture steps at the reference size).
    void StepAt(Vec2 size) {
        screen = size;
        Input::Pending().screen = size;
        fe().RunFrame(*scene, kStep);
    }

    /// The screens, each as a player reaches it, with the longest numbers and names it can show.
    std::vector<MainScreen> Screens() {
        UIManager& ui = *UIManager::Instance;
        GameObject* daily = DailyPanel::Instance->gameObject();
        auto dailyAndCoins = [&ui](const char* dailyText, bool coinsOffer) {
            DailyRewardPanel::Instance->dailyRewardBtn->gameObject()->SetActive(true);
            DailyRewardPanel::Instance->dailyRewardBtnText->text = dailyText;
            // The video for coins is offered on the results only.
            WatchForCoinsPanel::Instance->watchRewardedAdBtn->gameObject()->SetActive(coinsOffer);
            ui.coinText->text = "999999";
        };
        auto results = [&ui, dailyAndCoins] {
            // A record run: the marks stamp on as the figures stand.
            ScoreManager& score = *ScoreManager::Instance;
            score.Distance = score.Exp = score.Streak = 99999;
            score.IsNewHighDis = score.IsNewHighExp = score.IsNewHighStr = true;
            ui.ShowGameOverUI();
            DailyPanel::Instance->startControls->SetActive(false);  // they show in the start state only
            SharePanel::Instance->HideShareUI();  // it opens over the results: a case of its own
            dailyAndCoins("99:59:59", true);
            DoubleExperienceControl::Instance->doubleXpBtn->gameObject()->SetActive(true);
            for (Text* t : {ui.runDistanceText.Get(), ui.runXPText.Get(), ui.runStreakText.Get()})
                t->text = "99999";
            for (Text* t : {ui.bestDistanceText.Get(), ui.bestXPText.Get(), ui.bestStreakText.Get()})
                t->text = "9999";
            for (auto* m : {&ui.recordDistanceImg, &ui.recordXPImg, &ui.recordStreakImg})
                (*m)->SetActive(true);
            ui.assistedMark->SetActive(true);
            // A run that unlocked achievements: their toast.
            AchievementsPanel::Instance->unlockedBanner->SetActive(true);
            AchievementsPanel::Instance->bannerText->text =
                "\u2605 Unlocked: A hundred rows in one run, A streak of twenty-five kills";
            ui.levelText->text = "grade 99";
            ui.currentXPText->text = "99999 / 24750";
        };
        // A day's result code runs to thousands of characters.
        std::string code = "vorna3:0.9.0+bc9194ba:";
        while (code.size() < 2900)
            code += "8PYJeNrtnU1uI1UUhZ1OS2QWS02Q0hMIkm3m9JAZYQ2shA0w6p6xBMSUIctgH6yDllALpKiC7V";
        auto start = [this, &ui, dailyAndCoins, daily] {
            ui.ShowStartUI();
            StepAt(screen);  // the daily run's controls follow the screen in their own frame
            dailyAndCoins("Receive award!", false);
            DailyPanel::Instance->loadoutText->text =
                "Ranger: Shadow Assault, Shadow Assault, Shadow Assault, Shadow Assault, Shadow Assault";
            return std::vector<GameObject*>{ui.mainCanvas.Get(), daily};
        };
        return {
            {"start screen", start, [] {}},
            {"start screen, a pasted code that is not genuine",
             [start] {
                 auto roots = start();
                 DailyPanel::Instance->SetNote(
                     "Not genuine: the code claims distance 99999 and 9999 kills, its run gives 99999 and "
                     "9999");
                 return roots;
             },
             [] { DailyPanel::Instance->SetNote(""); }},
            {"play",
             [this, &ui] {
                 ui.ShowGameUI();
                 ui.distanceText->text = "99999";
                 ui.streakText->text = "9999";
                 ui.xpText->text = "99999";
                 ui.coinText->text = "999999";
                 DailyPanel::Instance->startControls->SetActive(false);  // they show in the start state only
                 ui.playerIconImg->sprite = UiSprites::Heroes;  // the skill tree names the hero's portrait
                 ui.playerIconImg->gameObject()->SetActive(true);
                 ui.UIManager_AddImageSkill(UiSprites::Skill, 1);  // a skill ready on the right
                 ui.HPImg->value = 0.08f;                          // low health
                 ui.MPImg->value = 1;
                 // Three buffs under the streak (packs from an earlier opening stay).
                 GameObject* buffs = FindWithTag("BuffPanel");
                 if (buffs->children().empty())
                     for (const char* name : {"Shield", "Magnet", "Speed"})
                         BuffPackController::Show(buffs, name, TypeBuff::Time, "99", UiSprites::Coin);
                 return std::vector<GameObject*>{ui.mainCanvas.Get()};
             },
             [&ui] { ui.ShowStartUI(); }},
            {"revive offer",
             [&ui] {
                 ui.ShowGameUI();
                 DailyPanel::Instance->startControls->SetActive(false);  // they show in the start state only
                 ui.reviveOffer->SetActive(true);
                 return std::vector<GameObject*>{ui.reviveOffer.Get()};
             },
             [&ui] {
                 ui.reviveOffer->SetActive(false);
                 ui.ShowStartUI();
             }},
            {"pause",
             [&ui] {
                 ui.ShowGameUI();
                 DailyPanel::Instance->startControls->SetActive(false);
                 PausePanel::Instance->overlay->SetActive(true);
                 return std::vector<GameObject*>{PausePanel::Instance->overlay.Get()};
             },
             [&ui] {
                 PausePanel::Instance->overlay->SetActive(false);
                 ui.ShowStartUI();
             }},
            {"pause, ending the run",
             [&ui] {
                 ui.ShowGameUI();
                 DailyPanel::Instance->startControls->SetActive(false);
                 PausePanel::Instance->confirm->SetActive(true);
                 return std::vector<GameObject*>{PausePanel::Instance->confirm.Get()};
             },
             [&ui] {
                 PausePanel::Instance->confirm->SetActive(false);
                 ui.ShowStartUI();
             }},
            {"results",
             [results, &ui] {
                 results();
                 return std::vector<GameObject*>{ui.mainCanvas.Get()};
             },
             [&ui] { ui.ShowStartUI(); }},
            {"results of a daily run",
             [results, &ui, daily, code] {
                 results();
                 DailyPanel::Instance->ShowResultCard(true);
                 DailyPanel::Instance->Show(
                     "Genuine: 2027-12-31, distance 99999, kills 9999 - your best today!",
                     "+99999 experience for the Ranger: level 98 to 99! (x2)\nCopied to the clipboard:\n" +
                         code);
                 return std::vector<GameObject*>{ui.mainCanvas.Get(), daily};
             },
             [&ui] {
                 DailyPanel::Instance->ShowResultCard(false);
                 ui.ShowStartUI();
             }},
            {"quest board",
             [&ui] {
                 ui.ShowStartUI();
                 ui.questBoard->SetActive(true);
                 ui.headQuestBoard->text = "the remaining time: 8760:59:59";
                 ui.questText->text = "Collect 9999A Potion of slow bleeding ToCemetery (9999)";
                 ui.questProgressText->text = "goal 9999 in one run";
                 ui.questRewardText->text = "Reward: 5 - 29 coins";
                 return std::vector<GameObject*>{ui.questBoard.Get()};
             },
             [&ui] { ui.questBoard->SetActive(false); }},
            {"settings",
             [] {
                 SettingsPanel::Instance->ShowSettingsUI();
                 return std::vector<GameObject*>{SettingsPanel::Instance->settingsUI.Get()};
             },
             [] { SettingsPanel::Instance->HideSettingsUI(); }},
            {"assist options",
             [this] {
                 SettingsPanel::Instance->ShowSettingsUI();
                 AssistPanel* p = Assist();
                 p->Open();
                 return std::vector<GameObject*>{p->panel.Get()};
             },
             [this] {
                 Assist()->Close();
                 SettingsPanel::Instance->HideSettingsUI();
             }},
            {"heroes",
             [] {
                 CharacterSelectionPanel& p = *CharacterSelectionPanel::Instance;
                 p.ShowCharacterSelectionScene();
                 p.nameText->text = "Ranger";
                 p.infoText->text = "Level 99   Best 99999";
                 return std::vector<GameObject*>{p.characterSelectionUI.Get()};
             },
             [] { CharacterSelectionPanel::Instance->CloseCharacterSelectionScene(); }},
            {"ranks",
             [] {
                 LeaderboardPanel& p = *LeaderboardPanel::Instance;
                 p.ShowLeaderboardUI();
                 for (int i = 0; i < LeaderboardPanel::kRows; ++i) {
                     p.rankText[i]->text = std::to_string(i + 1);
                     p.distanceText[i]->text = "99999";
                     p.heroText[i]->text = "Ranger";
                     p.dateText[i]->text = "2027-12-31";
                 }
                 p.emptyText->text = "";
                 return std::vector<GameObject*>{p.leaderboardUI.Get()};
             },
             [] { LeaderboardPanel::Instance->HideLeaderboardUI(); }},
            {"daily ranks",
             [] {
                 LeaderboardPanel& p = *LeaderboardPanel::Instance;
                 p.ShowLeaderboardUI();
                 p.ShowDaily();
                 p.dailyDateText->text = "Today, 2027-12-31";
                 p.dailyLoadoutText->text =
                     "Ranger: Shadow Assault, Shadow Assault, Shadow Assault, Shadow Assault, Shadow Assault";
                 for (int i = 0; i < LeaderboardPanel::kRows; ++i) {
                     p.dailyRankText[i]->text = std::to_string(i + 1);
                     p.dailyDistanceText[i]->text = "99999";
                     p.dailyKillsText[i]->text = "9999";
                 }
                 p.dailyEmptyText->text = "";
                 return std::vector<GameObject*>{p.leaderboardUI.Get()};
             },
             [] { LeaderboardPanel::Instance->HideLeaderboardUI(); }},
            {"daily ranks, an empty day",
             [] {
                 LeaderboardPanel& p = *LeaderboardPanel::Instance;
                 p.ShowLeaderboardUI();
                 p.ShowDaily();
                 p.dailyEmptyText->text = "No daily run yet today.";
                 return std::vector<GameObject*>{p.leaderboardUI.Get()};
             },
             [] { LeaderboardPanel::Instance->HideLeaderboardUI(); }},
            {"awards",
             [] {
                 AchievementsPanel::Instance->ShowAchievementsUI();
                 for (auto& state : AchievementsPanel::Instance->stateText) state->text = "2027-12-31";
                 return std::vector<GameObject*>{AchievementsPanel::Instance->achievementsUI.Get()};
             },
             [] { AchievementsPanel::Instance->HideAchievementsUI(); }},
            {"daily reward",
             [] {
                 RewardScreen::Instance->Show(0, "Your daily reward");
                 RewardScreen::Instance->amountText->text = "+9999";
                 return std::vector<GameObject*>{RewardScreen::Instance->rewardUI.Get()};
             },
             [] { RewardScreen::Instance->HideRewardUI(); }},
            {"share card",
             [results] {
                 results();
                 SharePanel& p = *SharePanel::Instance;
                 p.ShowShareUI();
                 p.summaryText->text = "99999 rows with the Ranger";
                 p.resultText->text = SharePanel::SavedText(
                     "/home/player-with-a-long-name/.local/share/Vorna/Vorna/vorna-1798112637265.png");
                 return std::vector<GameObject*>{p.shareUI.Get()};
             },
             [&ui] {
                 SharePanel::Instance->HideShareUI();
                 ui.ShowStartUI();
             }},
            {"share card, the picture zoomed",
             [this, results] {
                 results();
                 SharePanel& p = *SharePanel::Instance;
                 p.ShowShareUI();
                 p.ScaleShareUI();
                 for (int i = 0; i < 40; ++i) StepAt(screen);
                 // It covers the card's controls on purpose, until a tap zooms it back.
                 return std::vector<GameObject*>{p.container.Get()};
             },
             [&ui] {
                 SharePanel::Instance->HideShareUI();
                 ui.ShowStartUI();
             }},
            {"coin video",
             [] {
                 VideoOverlay::Instance->Play(1);
                 return std::vector<GameObject*>{VideoOverlay::Instance->panel.Get()};
             },
             [] { VideoOverlay::Instance->Close(); }},
        };
    }

    /// The main scene built again with the assist options' bigger text (read from the prefs when
    /// the screens are built).
    void ReloadWithBiggerText() {
        AssistOptions bigger;
        bigger.biggerText = true;
        bigger.Save();
        scene->LoadSceneNow("Main");
        if (!DailyPanel::Instance) DailyPanel::Install(*scene);
        StepAt(screen);
    }
    void TearDown() override {
        AssistOptions{}.Save();
        AssistOptions::Current() = AssistOptions{};
        MainSceneRender::TearDown();
    }

    /// The skills screen, with coins and points for any skill and the longest counters.
    SkillUpgradeManager& OpenSkills() {
        scene->LoadSceneNow(SkillUpgradeManager::kSceneName);
        for (int i = 0; i < 20; ++i) StepAt(screen);
        SkillUpgradeManager& m = *SkillUpgradeManager::Instance;
        CoinManager::Instance->AddCoins(999999 - CoinManager::Instance->Coins());
        m.skillTreeController->SetSkillPoint(999);
        m.UpdateCoinSkillValue();
        return m;
    }
    /// Taps a skill and lets the buy board slide all the way in (or, closing it, out).
    void OfferSkill(SkillUpgradeManager& m) {
        m.ButtonAt(0, 1)->buttonComponent->Click();
        for (int i = 0; i < 240; ++i) StepAt(screen);
    }
    void CloseOffer(SkillUpgradeManager& m) {
        m.CloseChoiceBoard();
        for (int i = 0; i < 240; ++i) StepAt(screen);
    }

    AssistPanel* Assist() const { return Find("AssistPanelManager")->GetComponent<AssistPanel>(); }

    Vec2 screen{720, 1280};
};

}  // namespace vorna
