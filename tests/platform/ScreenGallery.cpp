// Not a check: draws every screen of the main scene to a PNG, for a person to look at, with the
// assist options' bigger text off and on, and the skills screen with a skill tapped. Run it at each phone's
// size:
//   VORNA_TEST_WINDOW=1080x2400 VORNA_GALLERY_DIR=/tmp/shots SDL_VIDEODRIVER=offscreen
//   build/debug/tests/platform_tests --gtest_also_run_disabled_tests --gtest_filter='*ScreenGallery*'
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "MainScreens.h"

namespace vorna {
namespace {

class ScreenGallery : public MainScreens {};

TEST_F(ScreenGallery, DISABLED_DrawsEachScreen) {
    const char* dir = std::getenv("VORNA_GALLERY_DIR");
    ASSERT_NE(dir, nullptr) << "VORNA_GALLERY_DIR names the folder for the pictures";
    std::filesystem::create_directories(dir);
    const Vec2 size = fe().logicalSize();
    StepAt(size);
    for (bool bigger : {false, true}) {
        if (bigger) ReloadWithBiggerText();
        const std::string suffix = std::string(bigger ? "_big" : "") + "_" + std::to_string(int(size.x)) +
                                   "x" + std::to_string(int(size.y)) + ".png";
        for (const MainScreen& s : Screens()) {
            // Opened, one frame for the controls that follow it (the daily run's hide under a
            // panel), then filled again over what that frame's updates wrote.
            s.open();
            for (int i = 0; i < 150; ++i) StepAt(size);  // past the transitions and count-ups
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

    // The skills screen with a skill tapped and the buy board slid in.
    OfferSkill(OpenSkills());
    Draw();
    EXPECT_TRUE(fe().WritePng(std::filesystem::path(dir) / ("skills_" + std::to_string(int(size.x)) + "x" +
                                                            std::to_string(int(size.y)) + ".png")));
}

}  // namespace
}  // namespace vorna
