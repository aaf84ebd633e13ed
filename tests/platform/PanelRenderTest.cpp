// The panels of the main scene drawn by the real renderer: each one puts its card on screen, and
// the share panel's capture reads the frame back and writes it as a PNG.
#include <filesystem>
#include <functional>

#include "MainSceneRender.h"

#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetGroup.h"
#include "game/flow/GameManager.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/CharacterSelection.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/ShareService.h"
#include "game/ui/AchievementsPanel.h"
#include "game/ui/CharacterSelectionPanel.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SharePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiStyle.h"
#include "platform/DesktopShareService.h"

namespace vorna {
namespace {

class PanelRender : public MainSceneRender {
protected:
    /// The pixels of a widget's rect on screen, sampled on a grid.
    std::vector<Pixel> Sampled(const GameObject* o) {
        const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
        std::vector<Pixel> out;
        for (int y = 1; y < 12; ++y)
            for (int x = 1; x < 12; ++x)
                out.push_back(At(int(r.x + r.w * float(x) / 12), int(r.y + r.h * float(y) / 12)));
        return out;
    }
};

TEST_F(PanelRender, EachPanelDrawsItsCardOverTheScreen) {
    struct Case {
        const char* name;
        std::function<void()> open, close;
        int x, y;  // a point of the card away from its texts and controls
        Color card;
    };
    const Case cases[] = {
        {"settings", [] { SettingsPanel::Instance->ShowSettingsUI(); },
         [] { SettingsPanel::Instance->HideSettingsUI(); }, 95, 640, UiStyle::Card},
        {"leaderboard", [] { LeaderboardPanel::Instance->ShowLeaderboardUI(); },
         [] { LeaderboardPanel::Instance->HideLeaderboardUI(); }, 55, 150, UiStyle::Card},
        {"achievements", [] { AchievementsPanel::Instance->ShowAchievementsUI(); },
         [] { AchievementsPanel::Instance->HideAchievementsUI(); }, 40, 70, UiStyle::Card},
        {"reward", [] { RewardScreen::Instance->Show(0, "test"); },
         [] { RewardScreen::Instance->HideRewardUI(); }, 95, 640, UiStyle::Card},
        {"share", [] { SharePanel::Instance->ShowShareUI(); }, [] { SharePanel::Instance->HideShareUI(); },
         45, 640, UiStyle::Card},
        {"characters", [] { CharacterSelectionPanel::Instance->ShowCharacterSelectionScene(); },
         [] { CharacterSelectionPanel::Instance->CloseCharacterSelectionScene(); }, 75, 180, UiStyle::Card},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draw();
        const Pixel before = At(c.x, c.y);
        c.open();
        Settle();
        Draw();
        const Pixel after = At(c.x, c.y);
        EXPECT_TRUE(after.Near(c.card, 12)) << after << " (before " << before << ")";
        EXPECT_FALSE(before.Near(c.card, 12)) << before;
        c.close();
        Draw();
        EXPECT_TRUE(
            At(c.x, c.y).Near(Color(float(before.r) / 255, float(before.g) / 255, float(before.b) / 255), 3));
    }
}

// A modal card hides the screen under it completely, and its backdrop dims the rest: the start
// screen's titles and buttons never show through at full contrast. Each frame is drawn twice,
// with the start screen's widgets and without them: under a modal the two may differ by a fifth
// of what the widgets change on their own.
TEST_F(PanelRender, NoModalLetsTheStartScreenShowThrough) {
    auto frame = [this] {
        const int w = int(fe().drawableSize().x), h = int(fe().drawableSize().y);
        std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h) * 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    struct Case {
        const char* name;
        std::function<GameObject*()> open;
        std::function<void()> close;
    };
    UIManager& ui = *UIManager::Instance;
    const Case cases[] = {
        {"settings",
         [] {
             SettingsPanel::Instance->ShowSettingsUI();
             return SettingsPanel::Instance->settingsUI.Get();
         },
         [] { SettingsPanel::Instance->HideSettingsUI(); }},
        {"quest board",
         [&ui] {
             ui.ShowQuestBoard();
             return ui.questBoard.Get();
         },
         [&ui] { ui.HideQuestBoard(); }},
        {"leaderboard",
         [] {
             LeaderboardPanel::Instance->ShowLeaderboardUI();
             return LeaderboardPanel::Instance->leaderboardUI.Get();
         },
         [] { LeaderboardPanel::Instance->HideLeaderboardUI(); }},
        {"achievements",
         [] {
             AchievementsPanel::Instance->ShowAchievementsUI();
             return AchievementsPanel::Instance->achievementsUI.Get();
         },
         [] { AchievementsPanel::Instance->HideAchievementsUI(); }},
        {"reward",
         [] {
             RewardScreen::Instance->Show(0, "test");
             return RewardScreen::Instance->rewardUI.Get();
         },
         [] { RewardScreen::Instance->HideRewardUI(); }},
        {"share",
         [] {
             SharePanel::Instance->ShowShareUI();
             return SharePanel::Instance->shareUI.Get();
         },
         [] { SharePanel::Instance->HideShareUI(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* modal = c.open();
        ASSERT_NE(modal, nullptr);
        Settle();
        // Everything of the screens but the modal's own branch can be faded out without a step.
        std::vector<WidgetGroup*> others;
        for (Canvas* canvas : scene->ui().canvases())
            for (GameObject* top : canvas->gameObject()->children()) {
                bool holdsModal = false;
                for (GameObject* o = modal; o; o = o->parent()) holdsModal |= o == top;
                if (holdsModal || !top->activeInHierarchy()) continue;
                auto* g = top->GetComponent<WidgetGroup>();
                others.push_back(g ? g : top->AddComponent<WidgetGroup>());
            }
        auto screenShown = [&](bool on) {
            for (WidgetGroup* g : others) g->alpha = on ? 1.0f : 0.0f;
        };
        Draw();
        const auto withScreen = frame();
        screenShown(false);
        Draw();
        const auto withoutScreen = frame();
        modal->SetActive(false);
        Draw();
        const auto bareBoard = frame();
        screenShown(true);
        Draw();
        const auto bareScreen = frame();
        int worst = 0;
        std::size_t worstAt = 0;
        for (std::size_t i = 0; i < withScreen.size(); ++i) {
            if (i % 4 == 3) continue;
            const int own = std::abs(int(bareScreen[i]) - int(bareBoard[i]));
            const int shown = std::abs(int(withScreen[i]) - int(withoutScreen[i]));
            if (shown - own / 5 > worst) worst = shown - own / 5, worstAt = i;
        }
        EXPECT_LE(worst, 6) << "at pixel " << worstAt / 4 % std::size_t(fe().drawableSize().x) << ","
                            << int(fe().drawableSize().y) - 1 -
                                   int(worstAt / 4 / std::size_t(fe().drawableSize().x));
        modal->SetActive(true);
        c.close();
        Settle();
    }
}

TEST_F(PanelRender, TheDailyRewardButtonGlowsWhileARewardIsDue) {
    Settle();
    Draw();
    const Rect gift =
        DailyRewardPanel::Instance->dailyRewardBtn->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    const Pixel edge = At(int(gift.x + 6), int(gift.y + gift.h / 2));  // beside its icon and text
    EXPECT_TRUE(edge.Near(UiStyle::GoldDark, 6)) << edge;
}

// The capture arrives a frame later without a wait, is the frame as drawn, and shares as a PNG
// in the data folder.
TEST_F(PanelRender, TheCaptureIsTheFrameAndSharesAsAPng) {
    ShareService& share = ShareService::Current();
    ASSERT_FALSE(share.SharingDisabled());
    share.RequestCapture();
    Draw();
    const Pixel drawn = At(360, 200);
    for (int i = 0; i < 10 && !share.HasCapture(); ++i) Draw();
    ASSERT_TRUE(share.HasCapture());
    EXPECT_EQ(share.CaptureWidth(), int(fe().drawableSize().x));
    EXPECT_EQ(share.CaptureHeight(), int(fe().drawableSize().y));
    const auto* desktop = dynamic_cast<const DesktopShareService*>(&share);
    ASSERT_NE(desktop, nullptr);
    const std::size_t at = (std::size_t(200) * std::size_t(share.CaptureWidth()) + 360) * 4;
    EXPECT_EQ(int(desktop->pixels()[at]), drawn.r);
    EXPECT_EQ(int(desktop->pixels()[at + 1]), drawn.g);
    EXPECT_EQ(int(desktop->pixels()[at + 2]), drawn.b);

    std::string where, error;
    ASSERT_TRUE(share.Share("I hopped 12 rows", where, error)) << error;
    EXPECT_EQ(std::filesystem::path(where).parent_path(), Storage::DataDir());
    EXPECT_EQ(std::filesystem::path(where).extension(), ".png");
    EXPECT_GT(std::filesystem::file_size(where), 1000u);
}

bool Same(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 24)
            return false;
    return true;
}

bool Flat(const std::vector<Pixel>& a) {
    return Same(a, std::vector<Pixel>(a.size(), a.front()));
}

// The switches change picture as they toggle, by shape as well as by colour: the icon alone
// (without its button's colour) differs between on and off.
TEST_F(PanelRender, TheSettingsSwitchesShowTheirState) {
    SettingsPanel& p = *SettingsPanel::Instance;
    p.ShowSettingsUI();
    Settle();
    struct Switch {
        const char* name;
        std::function<void()> toggle;
        Ref<Button>&on, &off;
    };
    const Switch switches[] = {{"sound", [&] { p.ToggleSound(); }, p.soundOnBtn, p.soundOffBtn},
                               {"music", [&] { p.ToggleMusic(); }, p.musicOnBtn, p.musicOffBtn}};
    for (const Switch& sw : switches) {
        SCOPED_TRACE(sw.name);
        const GameObject* onIcon = &sw.on->gameObject()->transform.Find("Icon")->gameObject();
        const GameObject* offIcon = &sw.off->gameObject()->transform.Find("Icon")->gameObject();
        ASSERT_TRUE(sw.on->gameObject()->activeSelf());
        Draw();
        const auto on = Sampled(onIcon);
        sw.toggle();
        ASSERT_TRUE(sw.off->gameObject()->activeSelf());
        ASSERT_FALSE(sw.on->gameObject()->activeSelf());
        Draw();
        const auto off = Sampled(offIcon);
        EXPECT_FALSE(Flat(on));
        EXPECT_FALSE(Flat(off));
        EXPECT_FALSE(Same(on, off));
        sw.toggle();
    }
    p.HideSettingsUI();
}

// Each hero's portrait in the carousel is a picture of its own.
TEST_F(PanelRender, EachHeroShowsItsOwnPortrait) {
    CharacterSelectionPanel& p = *CharacterSelectionPanel::Instance;
    p.ShowCharacterSelectionScene();
    std::vector<std::vector<Pixel>> seen;
    for (int i = 0; i < CharacterSelection::Current().Count(); ++i) {
        Draw();
        seen.push_back(Sampled(p.portrait->gameObject()));
        EXPECT_FALSE(Flat(seen.back())) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(Same(seen[std::size_t(j)], seen.back())) << j << " and " << i;
        p.Choose(1);
    }
    EXPECT_GE(seen.size(), 3u);
}

// The share panel draws the captured frame itself, the right way up, and the zoom enlarges it.
TEST_F(PanelRender, TheSharePanelShowsTheCapturedFrame) {
    auto* share = dynamic_cast<DesktopShareService*>(&ShareService::Current());
    ASSERT_NE(share, nullptr);
    share->RequestCapture();
    for (int i = 0; i < 20 && share->CapturePending(); ++i) Draw();
    ASSERT_FALSE(share->CapturePending());
    SharePanel& p = *SharePanel::Instance;
    p.ShowShareUI();
    Settle();
    Draw();
    EXPECT_FALSE(Flat(Sampled(p.picture->gameObject()))) << "the frame, not the sky";

    // A known picture in place of the capture: four quarters, red at the top left.
    const std::uint8_t quarters[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
    fe().renderer().ui().SetRuntimeImage(ShareService::CapturePicture, quarters, 2, 2);
    const Color want[] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 0)};
    auto expectQuarters = [&] {
        const Rect r = p.picture->gameObject()->GetComponent<RectTransform>()->ScreenRect();
        for (int q = 0; q < 4; ++q) {
            const Pixel px =
                At(int(r.x + r.w * (q % 2 ? 0.75f : 0.25f)), int(r.y + r.h * (q / 2 ? 0.75f : 0.25f)));
            EXPECT_TRUE(px.Near(want[q], 6)) << "quarter " << q << ": " << px;
        }
        return r;
    };
    Draw();
    const Rect rest = expectQuarters();
    p.ScaleShareUI();
    for (int i = 0; i < 60 && !p.IszoomFinish; ++i) fe().RunFrame(*scene, kStep);
    Draw();
    const Rect zoomed = expectQuarters();
    EXPECT_NEAR(zoomed.w, 3 * (rest.w + 8) - 8, 2);
    p.HideShareUI();
}

}  // namespace
}  // namespace vorna
