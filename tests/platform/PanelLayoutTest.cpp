// The screens and panels of the main scene laid out by the front end's own text layout, with the
// longest texts they show: no text runs into another, and none spills out of the button or card
// it sits on, at the reference size and in a narrow window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MainSceneRender.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AchievementsPanel.h"
#include "game/ui/CharacterSelectionPanel.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/DoubleExperienceControl.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SharePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/WatchForCoinsPanel.h"

namespace vorna {
namespace {

// The widget a text is drawn on: its nearest ancestor that draws a backing.
const GameObject* Backing(const Text& t) {
    for (const GameObject* o = t.gameObject()->parent(); o; o = o->parent())
        if (o->GetComponent<Button>() || o->GetComponent<Panel>()) return o;
    return nullptr;
}

std::string PathOf(const GameObject* o) {
    std::string path;
    for (; o; o = o->parent()) path = "/" + o->name + path;
    return path;
}

class PanelLayout : public MainSceneRender {
protected:
    // Every text under `root` (shown ones only) keeps clear of the others and of its backing's edges.
    void ExpectTidy(GameObject* root, const std::vector<std::string>& allowedOverlaps = {}) {
        std::vector<Text*> texts;
        CollectShownTexts(root, texts);
        ASSERT_FALSE(texts.empty());
        const float scale = root->GetComponentInParent<Canvas>()->ScaleFactor();
        std::vector<Rect> boxes;
        for (Text* t : texts)
            boxes.push_back(fe().renderer().ui().TextBounds(*t, t->gameObject()->GetComponent<RectTransform>()->ScreenRect(),
                                                            scale));
        constexpr float kSlack = 1;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (const GameObject* back = Backing(*texts[i])) {
                const Rect r = back->GetComponent<RectTransform>()->ScreenRect();
                const Rect& b = boxes[i];
                EXPECT_TRUE(b.x >= r.x - kSlack && b.y >= r.y - kSlack && b.x + b.w <= r.x + r.w + kSlack &&
                            b.y + b.h <= r.y + r.h + kSlack)
                    << "\"" << texts[i]->text << "\" (" << PathOf(texts[i]->gameObject()) << ") spills out of "
                    << back->name << ": text " << b.x << "," << b.y << " " << b.w << "x" << b.h << ", backing " << r.x
                    << "," << r.y << " " << r.w << "x" << r.h;
            }
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Rect &a = boxes[i], &b = boxes[j];
                const bool overlap = a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
                                     b.y + kSlack < a.y + a.h;
                const bool allowed = std::find(allowedOverlaps.begin(), allowedOverlaps.end(),
                                               texts[i]->gameObject()->name) != allowedOverlaps.end();
                EXPECT_FALSE(overlap && !allowed) << "\"" << texts[i]->text << "\" (" << PathOf(texts[i]->gameObject())
                                                  << ") runs into \"" << texts[j]->text << "\" ("
                                                  << PathOf(texts[j]->gameObject()) << ")";
            }
        }
    }
};

TEST_F(PanelLayout, NoTextOverlapsOrSpillsOnAnyScreenOrPanel) {
    UIManager& ui = *UIManager::Instance;
    auto dailyAndCoins = [&](const char* daily) {
        DailyRewardPanel::Instance->dailyRewardBtn->gameObject()->SetActive(true);
        DailyRewardPanel::Instance->dailyRewardBtnText->text = daily;
        WatchForCoinsPanel::Instance->watchRewardedAdBtn->gameObject()->SetActive(true);
        ui.coinText->text = "999999";
    };
    struct Case {
        const char* name;
        std::function<GameObject*()> open;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"start screen",
         [&] {
             ui.ShowStartUI();
             dailyAndCoins("Receive award!");
             return ui.mainCanvas.Get();
         },
         [] {}},
        {"results",
         [&] {
             ui.ShowGameOverUI();
             SharePanel::Instance->HideShareUI();  // it opens over the results: a case of its own
             dailyAndCoins("99:59:59");
             DoubleExperienceControl::Instance->doubleXpBtn->gameObject()->SetActive(true);
             for (Text* t : {ui.runDistanceText.Get(), ui.runXPText.Get(), ui.runStreakText.Get()}) t->text = "99999";
             for (Text* t : {ui.bestDistanceText.Get(), ui.bestXPText.Get(), ui.bestStreakText.Get()}) t->text = "9999";
             for (auto* m : {&ui.recordDistanceImg, &ui.recordXPImg, &ui.recordStreakImg}) (*m)->SetActive(true);
             ui.levelText->text = "grade 99";
             ui.currentXPText->text = "99999 / 24750";
             return ui.mainCanvas.Get();
         },
         [&] { ui.ShowStartUI(); }},
        {"revive offer",
         [&] {
             ui.reviveOffer->SetActive(true);
             return ui.reviveOffer.Get();
         },
         [&] { ui.reviveOffer->SetActive(false); }},
        {"settings",
         [] {
             SettingsPanel::Instance->ShowSettingsUI();
             return SettingsPanel::Instance->settingsUI.Get();
         },
         [] { SettingsPanel::Instance->HideSettingsUI(); }},
        {"heroes",
         [] {
             CharacterSelectionPanel& p = *CharacterSelectionPanel::Instance;
             p.ShowCharacterSelectionScene();
             p.nameText->text = "Ranger";
             p.infoText->text = "Level 99   Best 99999";
             return p.characterSelectionUI.Get();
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
             return p.leaderboardUI.Get();
         },
         [] { LeaderboardPanel::Instance->HideLeaderboardUI(); }},
        {"daily ranks",
         [] {
             LeaderboardPanel& p = *LeaderboardPanel::Instance;
             p.ShowLeaderboardUI();
             p.ShowDaily();
             p.dailyDateText->text = "Today, 2027-12-31";
             p.dailyLoadoutText->text = "Ranger: ShadowAssault, ShadowAssault, ShadowAssault, ShadowAssault, ShadowAssault";
             for (int i = 0; i < LeaderboardPanel::kRows; ++i) {
                 p.dailyRankText[i]->text = std::to_string(i + 1);
                 p.dailyDistanceText[i]->text = "99999";
                 p.dailyKillsText[i]->text = "9999";
             }
             p.dailyEmptyText->text = "";
             return p.leaderboardUI.Get();
         },
         [] { LeaderboardPanel::Instance->HideLeaderboardUI(); }},
        {"daily ranks, an empty day",
         [] {
             LeaderboardPanel& p = *LeaderboardPanel::Instance;
             p.ShowLeaderboardUI();
             p.ShowDaily();
             p.dailyEmptyText->text = "No daily run yet today.";
             return p.leaderboardUI.Get();
         },
         [] { LeaderboardPanel::Instance->HideLeaderboardUI(); }},
        {"awards",
         [] {
             AchievementsPanel::Instance->ShowAchievementsUI();
             for (auto& state : AchievementsPanel::Instance->stateText) state->text = "2027-12-31";
             return AchievementsPanel::Instance->achievementsUI.Get();
         },
         [] { AchievementsPanel::Instance->HideAchievementsUI(); }},
        {"reward",
         [] {
             RewardScreen::Instance->Show(0, "Your daily reward");
             RewardScreen::Instance->amountText->text = "+9999";
             return RewardScreen::Instance->rewardUI.Get();
         },
         [] { RewardScreen::Instance->HideRewardUI(); }},
        {"share",
         [] {
             SharePanel& p = *SharePanel::Instance;
             p.ShowShareUI();
             p.summaryText->text = "99999 rows with the Ranger";
             p.resultText->text =
                 SharePanel::SavedText("/home/player-with-a-long-name/.local/share/Vorna/Vorna/vorna-1798112637265.png");
             return p.shareUI.Get();
         },
         [] { SharePanel::Instance->HideShareUI(); }},
    };
    for (Vec2 size : {Vec2{720, 1280}, Vec2{480, 854}}) {
        Input::Pending().screen = size;
        Step();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ": " + c.name);
            GameObject* root = c.open();
            ASSERT_NE(root, nullptr);
            // The title's shadow lies under its name on purpose.
            ExpectTidy(root, {"NameShadow"});
            c.close();
        }
    }
}

}  // namespace
}  // namespace vorna
