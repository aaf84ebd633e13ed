// Not a check: draws every screen of the main scene to a PNG, for a person to look at, with the
// assist options' bigger text off and on, and the skills screen with a skill tapped. Run it at each phone's
// size:
//   VORNA_TEST_WINDOW=1080x2400 VORNA_GALLERY_DIR=/tmp/shots SDL_VIDEODRIVER=offscreen
//   build/debug/tests/platform_tests --gtest_also_run_disabled_tests --gtest_filter='*ScreenGallery*'
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "MainScreens.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "game/bot/BotPlayer.h"
#include "game/flow/GameManager.h"
#include "game/scenes/DeathReplay.h"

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
        // The pictures show each screen as it stands once it has come in: a panel opened again
        // for the picture must not be caught at the first frame of its fade.
        AssistOptions::Current().reducedMotion = true;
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

// The death replay of a few careless runs, each at the moment it ends, with its cause marked.
TEST_F(ScreenGallery, DISABLED_DrawsTheDeathReplay) {
    const char* dir = std::getenv("VORNA_GALLERY_DIR");
    ASSERT_NE(dir, nullptr) << "VORNA_GALLERY_DIR names the folder for the pictures";
    std::filesystem::create_directories(dir);
    const Vec2 size = fe().logicalSize();
    DeathReplay& replay = DeathReplay::Instance();
    for (std::uint64_t seed : {0, 1, 2, 4, 6}) {
        Time::Reset();  // the last run ended frozen
        GameManager::isRestart = false;
        Random::Game().Seed(seed);
        Random::Looks().Seed(seed ^ 0x9E3779B97F4A7C15ull);
        scene->LoadSceneNow("Main");
        BotPlayer& bot = BotPlayer::Install(*scene, seed);
        bot.slip = 0.1f;  // careless: its runs end
        bot.reviveChance = 0;
        bool ended = false;
        for (int i = 0; i < 60 * 240 && !ended; ++i) {
            Input::Pending().screen = size;
            if (i == 30) Input::Pending().PressKey(Key::Confirm);  // the play control
            if (seed == 0) Input::Pending().touchCount = 0;        // nobody hops: the drain ends it
            replay.Record(kStep, Input::Pending());
            replay.DeliverServices();
            fe().RunFrame(*scene, kStep);
            ended = replay.EndFrame() >= 0 && Time::timeScale() == 0;
        }
        std::printf("seed %llu: %s\n", (unsigned long long)seed,
                    ended ? replay.End().name.c_str() : "no end");
        if (!ended) continue;
        UIManager::WatchReplay.Raise();
        ASSERT_TRUE(replay.Start());
        // Up to the end, and a moment of the held last picture.
        while ((long long)replay.SimulatedFrames() < replay.EndFrame() && replay.Frame(kStep, InputFrame{})) {
        }
        for (int i = 0; i < 20 && replay.Frame(kStep, InputFrame{}); ++i) {
        }
        ASSERT_TRUE(replay.Running());
        fe().Draw(*replay.Shown());
        EXPECT_TRUE(fe().WritePng(std::filesystem::path(dir) /
                                  ("replay_" + std::to_string(seed) + "_" + std::to_string(int(size.x)) +
                                   "x" + std::to_string(int(size.y)) + ".png")));
        replay.Finish();
    }
}

}  // namespace
}  // namespace vorna
