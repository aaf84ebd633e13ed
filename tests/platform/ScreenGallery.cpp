// Not a check: draws every screen of the main scene to a PNG, for a person to look at, with the
// assist options' bigger text off and on, and the skills screen with a skill tapped. Run it at each phone's size:
//   VORNA_TEST_WINDOW=1080x2400 VORNA_GALLERY_DIR=/tmp/shots SDL_VIDEODRIVER=offscreen
//   build/debug/tests/platform_tests --gtest_also_run_disabled_tests --gtest_filter='*ScreenGallery*'
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "MainScreens.h"
#include "game/player/CoinManager.h"
#include "game/skills/SkillButtonController.h"
#include "game/skills/SkillTreeController.h"
#include "game/skills/SkillUpgradeManager.h"

namespace vorna {
namespace {

class ScreenGallery : public MainScreens {};

TEST_F(ScreenGallery, DISABLED_DrawsEachScreen) {
    const char* dir = std::getenv("VORNA_GALLERY_DIR");
    ASSERT_NE(dir, nullptr) << "VORNA_GALLERY_DIR names the folder for the pictures";
    std::filesystem::create_directories(dir);
    const Vec2 size = fe().logicalSize();
    for (bool bigger : {false, true}) {
        if (bigger) {
            AssistOptions options;
            options.biggerText = true;
            options.Save();
            scene->LoadSceneNow("Main");
            if (!DailyPanel::Instance) DailyPanel::Install(*scene);
        }
        StepAt(size);
        const std::string suffix = std::string(bigger ? "_big" : "") + "_" + std::to_string(int(size.x)) + "x" +
                                   std::to_string(int(size.y)) + ".png";
        for (const MainScreen& s : Screens()) {
            // Opened, one frame for the controls that follow it (the daily run's hide under a
            // panel), then filled again over what that frame's updates wrote.
            s.open();
            StepAt(size);
            s.open();
            Draw();
            std::string file;
            for (const char* c = s.name; *c && *c != ','; ++c) file += std::isalnum(*c) ? *c : '_';
            if (std::string(s.name).find(',') != std::string::npos) file += "_2";
            EXPECT_TRUE(fe().WritePng(std::filesystem::path(dir) / (file + suffix))) << s.name;
            s.close();
            StepAt(size);
        }
    }
    AssistOptions{}.Save();

    // The skills screen with a skill tapped and the buy board slid in.
    scene->LoadSceneNow(SkillUpgradeManager::kSceneName);
    for (int i = 0; i < 20; ++i) StepAt(size);
    SkillUpgradeManager& m = *SkillUpgradeManager::Instance;
    CoinManager::Instance->AddCoins(999999 - CoinManager::Instance->Coins());
    m.skillTreeController->SetSkillPoint(999);
    m.UpdateCoinSkillValue();
    m.ButtonAt(0, 1)->buttonComponent->Click();
    for (int i = 0; i < 240; ++i) StepAt(size);
    Draw();
    EXPECT_TRUE(fe().WritePng(std::filesystem::path(dir) /
                              ("skills_" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ".png")));
}

}  // namespace
}  // namespace vorna
