// The panels of the main scene drawn by the real renderer: each one puts its card on screen, and
// the share panel's capture reads the frame back and writes it as a PNG.
#include <filesystem>
#include <functional>

#include "RenderFixture.h"

#include "engine/Log.h"
#include "engine/Storage.h"
#include "game/flow/GameManager.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/ShareService.h"
#include "game/services/SimulatedAdService.h"
#include "game/ui/AchievementsPanel.h"
#include "game/ui/CharacterSelectionPanel.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SharePanel.h"
#include "game/ui/UiStyle.h"
#include "platform/DesktopShareService.h"

namespace vorna {
namespace {

class PanelRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Log::SetEcho(false);
        SceneCatalog::RegisterAll();
        GameManager::isRestart = false;
        GameManager::GameCount = 0;
        SimulatedAdService::Default().Close();
        scene->LoadSceneNow("Main");
        for (int i = 0; i < 3; ++i) fe().RunFrame(*scene, kStep);
    }
    void TearDown() override {
        for (const auto& o : scene->Objects())
            if (o && o->name == "CharacterSelectionUI" && o->activeSelf())
                CharacterSelectionPanel::Instance->CloseCharacterSelectionScene();
        RenderFixture::TearDown();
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
         270, 330, Color::Hex(0x9BD4F0)},
        {"characters", [] { CharacterSelectionPanel::Instance->ShowCharacterSelectionScene(); },
         [] { CharacterSelectionPanel::Instance->CloseCharacterSelectionScene(); }, 75, 180, UiStyle::Card},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Draw();
        const Pixel before = At(c.x, c.y);
        c.open();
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

TEST_F(PanelRender, TheDailyRewardButtonGlowsWhileARewardIsDue) {
    Draw();
    EXPECT_TRUE(At(24, 796).Near(UiStyle::GoldDark, 6)) << At(24, 796);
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

}  // namespace
}  // namespace vorna
