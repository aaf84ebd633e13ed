// What a frame asks of the GPU, counted exactly: draw calls, triangles, the pixels given to the
// rasteriser and those blended. A mid-range phone draws the game's worst frame with room to spare.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/bot/BotPlayer.h"
#include "tests/platform/MainSceneRender.h"

namespace vorna {
namespace {

class PixelCount : public RenderFixture {};

TEST_F(PixelCount, TheCountedPixelsAreThePixelsDrawn) {
    // Tiles apart from one another and some partly off screen: nothing hides anything, so every
    // pixel given to the rasteriser is one that shows.
    Material* m = Material::Shared("test_count_tile");
    m->SetColor("_Color", Color(1, 0, 0));
    const Color sky(0, 0, 0);
    GameObject* cam = TopCamera({0, 0, 4}, 14, sky);
    cam->transform.localRotation = Quat::Euler(60, 10, 0);  // perspective shows sides, too
    for (int i = 0; i < 4; ++i) Tile("Tile", {3.5f * float(i) - 6.0f, -0.1f, 4.0f * float(i % 2) + 2}, m);
    StepFrames(1);
    fe().renderer().countPixels = true;
    Draw();
    fe().renderer().countPixels = false;
    const Vec2 size = fe().drawableSize();
    std::vector<std::uint8_t> rgba(std::size_t(size.x) * std::size_t(size.y) * 4);
    glReadPixels(0, 0, int(size.x), int(size.y), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    long long lit = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) lit += rgba[i] + rgba[i + 1] + rgba[i + 2] > 0;
    const double shown = double(lit) / double(size.x * size.y);
    const RenderStats& s = fe().renderer().stats();
    ASSERT_GT(shown, 0.02);
    EXPECT_NEAR(s.screensDrawn, shown, shown * 0.02)
        << "counted " << s.screensDrawn << " screens, drawn " << shown;
    EXPECT_FLOAT_EQ(s.screensBlended, 0.0f);
}

class FrameBudget : public MainSceneRender {};

TEST_F(FrameBudget, TheWorstFrameOfABotRunStaysInsideThePhoneBudget) {
    BotPlayer::Install(*scene, 7);
    scene->onDraw = nullptr;  // drawn below, every few frames
    fe().renderer().countPixels = true;
    RenderStats worst;
    int frames = 0;
    for (int f = 0; f < 40 * 60; ++f) {
        Input::Pending().screen = kScreen;
        scene->Step(kStep);
        if (f % 6) continue;
        fe().Draw(*scene);
        const RenderStats& s = fe().renderer().stats();
        worst.drawCalls = std::max(worst.drawCalls, s.drawCalls);
        worst.triangles = std::max(worst.triangles, s.triangles);
        worst.screensDrawn = std::max(worst.screensDrawn, s.screensDrawn);
        worst.screensBlended = std::max(worst.screensBlended, s.screensBlended);
        ++frames;
    }
    fe().renderer().countPixels = false;
    ASSERT_GT(frames, 300);
    EXPECT_LE(worst.drawCalls, 60);
    EXPECT_LE(worst.triangles, 10000);
    EXPECT_LE(worst.screensDrawn, 2.5f);
    EXPECT_LE(worst.screensBlended, 0.5f);
    std::printf("worst of %d frames: %d draw calls, %d triangles, %.2f screens drawn, %.2f blended\n", frames,
                worst.drawCalls, worst.triangles, worst.screensDrawn, worst.screensBlended);
}

}  // namespace
}  // namespace vorna
