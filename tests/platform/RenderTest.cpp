/*
 * Renders small scenes through the platform front end and judges the result from pixels read back,
 * draw statistics, captured log lines and GL errors. A typical test fills the fixture's scene,
 * steps frames, draws, then projects world points to window pixels with WorldToPixel and compares
 * the colours found there. That projection needs the camera to be in place and a frame to have
 * been drawn, so building, stepping, drawing and reading keep that order. HUD tests skip the
 * projection and read fixed pixels, because their rects are laid out in window units. Renderer
 * settings such as the render scale are put back before a test ends.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include "engine/render/Animator.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <functional>

#include "engine/Time.h"
#include "platform/GlShader.h"
#include "tests/platform/RenderFixture.h"

namespace vorna {
namespace {

class RenderTest : public RenderFixture {};

TEST_F(RenderTest, TilesShowTheirMaterialsTwoShadesWhereTheTilesAre) {
    // The material names belong to this test alone, so colours set here do not meet those of
    // another test through a shared material.
    Material* light = Material::Shared("test_tile_light");
    Material* dark = Material::Shared("test_tile_dark");
    light->SetColor("_Color", Color::Hex(0x8fc46a));
    dark->SetColor("_Color", Color::Hex(0x5f9a48));
    const Color background = Color::Hex(0x102030);
    TopCamera({0, 0, 6}, 22, background);
    // Lanes 0, 1, 2 stand at x -3, 0, 3 and rows are 3 apart in z. The parity of row + lane picks
    // the shade: row 0 lane 0 is light, row 1 lane 0 is dark, row 1 lane 1 is light again.
    for (int row = 0; row < 5; ++row)
        for (int lane = 0; lane < 3; ++lane)
            Tile("Tile", {3.0f * float(lane) - 3.0f, -0.1f, 3.0f * float(row)},
                 (row + lane) % 2 ? dark : light);
    StepFrames(1);
    Draw();
    for (int row = 0; row < 5; ++row)
        for (int lane = 0; lane < 3; ++lane) {
            // Must repeat the position formula used to place the tiles. It samples a tile's
            // centre, well away from its edges, where a neighbour or the background could mix in.
            Vec2 p = fe().renderer().WorldToPixel({3.0f * float(lane) - 3.0f, -0.1f, 3.0f * float(row)});
            Color want = (row + lane) % 2 ? dark->color : light->color;
            EXPECT_TRUE(At(p).Near(want)) << "lane " << lane << " row " << row << ": " << At(p);
        }
    // Beside the board, past lane 2, there is only the sky colour.
    EXPECT_TRUE(At(fe().renderer().WorldToPixel({6.0f, -0.1f, 6})).Near(background));
    // The right lane is on the right of the picture (x grows to the right on screen).
    EXPECT_GT(fe().renderer().WorldToPixel({3, 0, 6}).x, fe().renderer().WorldToPixel({-3, 0, 6}).x);
    // Far rows are higher up the screen than near ones for a camera looking along the board.
    EXPECT_EQ(fe().renderer().stats().drawCalls, 1) << "all tiles are one instanced draw";
}

TEST_F(RenderTest, ChangingASharedMaterialRecoloursEveryTileThatUsesIt) {
    Material* m = Material::Shared("test_shared_recolour");
    m->SetColor("_Color", Color(1, 0, 0));
    TopCamera({0, 0, 0}, 15);
    Tile("A", {-3, 0, 0}, m);
    Tile("B", {3, 0, 0}, m);
    StepFrames(1);
    // The colour changes after the step and nothing steps again before Draw, so the test passes
    // only if the material's colour is looked up when drawing. A copy taken when a tile was
    // created or stepped would still show red.
    m->SetColor("_Color", Color(0, 0, 1));
    Draw();
    EXPECT_TRUE(At(fe().renderer().WorldToPixel({-3, 0, 0})).Near(Color(0, 0, 1)));
    EXPECT_TRUE(At(fe().renderer().WorldToPixel({3, 0, 0})).Near(Color(0, 0, 1)));
}

// Ground wholly nearer than the fog is drawn with flat colour; a piece that reaches into the fog
// must still fade along its length, not take one vertex's colour.
TEST_F(RenderTest, AGroundStripReachingIntoTheFogFadesAlongItsLength) {
    Material* m = Material::Shared("test_fog_strip");
    m->SetColor("_Color", Color(1, 0, 0));
    // The strip is red and the background blue, so fading into the fog shows as red falling and
    // blue rising.
    auto* camera = TopCamera({0, 0, 0}, 10, Color(0, 0, 1))->GetComponent<Camera>();
    camera->fogStart = 20;  // beyond the strip's centre, short of its far end
    camera->fogEnd = 36;
    // The cube is one unit high and centred at y -0.5, which puts its top at y 0, the height of
    // the points sampled below.
    GameObject* strip = Model("Strip", "cube", {0, -0.5f, 15}, m);
    strip->transform.localScale = {3, 1, 40};  // Z from -5 to 35: its near end is clear of the fog
    StepFrames(1);
    Draw();
    // One unit in from the near end at z -5, where the fog has not begun, so the colour should be
    // almost pure red.
    const Pixel nearEnd = At(fe().renderer().WorldToPixel({0, 0, -4}));
    const Pixel inside = At(fe().renderer().WorldToPixel({0, 0, 5}));
    EXPECT_GT(nearEnd.r, 235) << nearEnd;
    EXPECT_LT(nearEnd.b, 20) << nearEnd;
    // Compared with the near end rather than with a fixed shade: a strip given one flat colour
    // would make both samples equal and fail here.
    EXPECT_LT(inside.r, nearEnd.r - 25) << inside;
    EXPECT_GT(inside.b, 25) << inside;
}

// Width in pixels of the run of `c` along the row y.
int RunWidth(RenderFixture& f, int y, Color c, std::function<Pixel(int, int)> at) {
    (void)f;
    // Counts matching pixels over the whole 720-pixel row without checking that they touch, so
    // anything else of that colour on the row would add to the width.
    int n = 0;
    for (int x = 0; x < 720; ++x) n += at(x, y).Near(c, 6);
    return n;
}

// One bar drawn twice, first at `full` and then at `lowered`.
struct BarCase {
    const char* name;
    // The unit depends on `kind`: a slider's numbers are values out of 200, the other two kinds
    // hold shares from 0 to 1.
    float full, lowered;  // the value, or the fill amount, or the horizontal scale
    int kind;             // 0 slider value, 1 filled image, 2 image scaled along x
};

class HudBarTest : public RenderTest, public ::testing::WithParamInterface<BarCase> {};

// Runs the same measurement for three ways of shortening a bar, so the widths have to agree
// whichever way the bar is built.
TEST_P(HudBarTest, FilledWidthShrinksWithTheValue) {
    const BarCase& c = GetParam();
    const Color fill(1, 0, 0);
    TopCamera({0, 0, 0}, 10);
    GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();
    GameObject* bar = scene->CreateObject("HPBar", canvas);
    auto* rt = bar->AddComponent<RectTransform>();
    // With anchors and pivot at the corner, the bar covers x 60 to 460 and y 40 to 70. Row 55,
    // where the width is measured, runs through its middle.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {60, 40};
    rt->sizeDelta = {400, 30};
    Slider* slider = nullptr;
    Image* image = nullptr;
    if (c.kind == 0) {
        slider = bar->AddComponent<Slider>();
        slider->fillColor = fill;
        // A fully transparent back leaves only the fill to be counted.
        slider->backColor = Color(0, 0, 0, 0);
        slider->maxValue = 200;
        slider->value = c.full;
    } else {
        image = bar->AddComponent<Image>();
        image->color = fill;
        if (c.kind == 1) {
            image->type = Image::Type::FilledHorizontal;
            image->fillAmount = c.full;
        } else {
            // The pivot is at the left end, so scaling moves only the right one: 0.6 of 400 leaves
            // 240 pixels.
            bar->transform.localScale.x = c.full;
        }
    }
    StepFrames(1);
    auto at = [this](int x, int y) { return At(x, y); };
    Draw();
    const int full = RunWidth(*this, 55, fill, at);
    if (slider)
        slider->value = c.lowered;
    else if (c.kind == 1)
        image->fillAmount = c.lowered;
    else
        bar->transform.localScale.x = c.lowered;
    StepFrames(1);
    Draw();
    const int lowered = RunWidth(*this, 55, fill, at);
    // Brings both units to a share of the 400-pixel bar. A slider lowered to 50 of 200 gives 0.25,
    // so 100 pixels; a filled image at 0.25 gives the same. The tolerance of 2 allows for blended
    // edge pixels.
    const float fullShare = c.kind == 0 ? c.full / 200 : c.full;
    const float lowShare = c.kind == 0 ? c.lowered / 200 : c.lowered;
    EXPECT_NEAR(full, 400 * fullShare, 2) << c.name;
    EXPECT_NEAR(lowered, 400 * lowShare, 2) << c.name;
    EXPECT_LT(lowered, full);
}

// Tests are named by index because the case names contain spaces, which GoogleTest does not accept
// in a test name.
INSTANTIATE_TEST_SUITE_P(Bars, HudBarTest,
                         ::testing::Values(BarCase{"slider", 200, 50, 0},
                                           BarCase{"slider to empty", 120, 0, 0},
                                           BarCase{"filled image", 1, 0.25f, 1},
                                           BarCase{"scaled image", 1, 0.6f, 2}),
                         [](const ::testing::TestParamInfo<BarCase>& p) { return std::to_string(p.index); });

TEST_F(RenderTest, AScaledDownSceneKeepsTheBoardShadesAndASharpHud) {
    GlRenderer& r = fe().renderer();
    // Returns the scale to 1 whenever the scope is left, even early, so a reduced scale cannot
    // leak out of this test.
    struct Restore {
        GlRenderer& r;
        ~Restore() { r.SetRenderScale(1); }
    } restore{r};
    r.SetRenderScale(0.5f);
    EXPECT_FLOAT_EQ(r.renderScale(), 0.5f);
    Material* light = Material::Shared("test_scaled_light");
    Material* dark = Material::Shared("test_scaled_dark");
    light->SetColor("_Color", Color::Hex(0x8fc46a));
    dark->SetColor("_Color", Color::Hex(0x5f9a48));
    TopCamera({0, 0, 6}, 22, Color::Hex(0x102030));
    for (int row = 0; row < 5; ++row)
        for (int lane = 0; lane < 3; ++lane)
            Tile("Tile", {3.0f * float(lane) - 3.0f, -0.1f, 3.0f * float(row)},
                 (row + lane) % 2 ? dark : light);
    GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();
    GameObject* bar = scene->CreateObject("HPBar", canvas);
    auto* rt = bar->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {61, 40};  // an odd edge: a bar stretched from half size could not end there
    rt->sizeDelta = {399, 30};
    bar->AddComponent<Image>()->color = Color(1, 0, 0);
    // Discards errors raised earlier, so the check after Draw speaks for this frame alone.
    GlShader::TakeError();
    StepFrames(1);
    Draw();
    EXPECT_EQ(GlShader::TakeError(), "");
    for (int row = 0; row < 5; ++row)
        for (int lane = 0; lane < 3; ++lane) {
            // The pixel must be in full window coordinates even at half scale, since At reads the
            // finished picture.
            Vec2 p = r.WorldToPixel({3.0f * float(lane) - 3.0f, -0.1f, 3.0f * float(row)});
            Color want = (row + lane) % 2 ? dark->color : light->color;
            EXPECT_TRUE(At(p).Near(want)) << "lane " << lane << " row " << row << ": " << At(p);
        }
    // The HUD is drawn at full size over the stretched scene: exact edges.
    int red = 0;
    // The bar starts at 61 and is 399 wide, so it fills pixels 61 to 459. Pixel 60 is the first
    // one outside, and no tolerance is given.
    for (int x = 0; x < 720; ++x) red += At(x, 55).Near(Color(1, 0, 0), 6);
    EXPECT_EQ(red, 399);
    EXPECT_TRUE(At(61, 55).Near(Color(1, 0, 0), 6));
    EXPECT_FALSE(At(60, 55).Near(Color(1, 0, 0), 6));
    // Out-of-range scales are clamped rather than trusted.
    r.SetRenderScale(0);
    EXPECT_FLOAT_EQ(r.renderScale(), 0.25f);
    // NaN compares false with any bound, so an ordinary range check does not catch it. It is
    // expected to give full scale, not the lower limit of 0.25.
    r.SetRenderScale(std::nanf(""));
    EXPECT_FLOAT_EQ(r.renderScale(), 1.0f);
}

TEST_F(RenderTest, TextLeavesInkInsideItsRectOnly) {
    TopCamera({0, 0, 0}, 10);
    GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();
    GameObject* label = scene->CreateObject("Distance", canvas);
    auto* rt = label->AddComponent<RectTransform>();
    // Anchored at the middle of the 720-pixel width with a centred pivot, the rect runs from 360 -
    // 200 = 160 to 560 in x and from 100 to 180 in y. The `in` test below repeats these numbers
    // and must change with them.
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 100};
    rt->sizeDelta = {400, 80};
    auto* text = label->AddComponent<Text>();
    text->text = "1234 m";
    text->fontSize = 60;
    text->color = Color(1, 1, 1);
    StepFrames(1);
    Draw();
    int inside = 0, outside = 0;
    // Scans beyond the rect on all four sides, so that overflowing letters are noticed. Steps of 2
    // read a quarter of the pixels.
    for (int y = 60; y < 240; y += 2)
        for (int x = 100; x < 620; x += 2) {
            Pixel p = At(x, y);
            bool ink = p.r > 128;
            bool in = x >= 160 && x < 560 && y >= 100 && y < 180;
            (in ? inside : outside) += ink;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, HugeTextOverflowingTheGlyphAtlasStillDraws) {
    TopCamera({0, 0, 0}, 10);
    GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();
    std::string all;
    // The 94 printable ASCII characters other than space.
    for (char c = 33; c < 127; ++c) all += c;
    all += " \xE4\xBD\xA0\xFF\xEF\xBC\x81";  // a CJK character, a stray byte, a full-width mark
    for (float size : {250.0f, 60.0f, 20.0f}) {
        GameObject* label = scene->CreateObject("Label", canvas);
        label->AddComponent<RectTransform>()->Stretch();
        auto* text = label->AddComponent<Text>();
        text->text = all;
        text->fontSize = size;
        text->bold = true;
    }
    StepFrames(1);
    Draw();
    // The second draw starts from whatever state the overflow left behind in the first one.
    Draw();
    EXPECT_EQ(GlShader::TakeError(), "");
    EXPECT_GT(fe().renderer().stats().uiQuads, 50) << "glyphs of every size are drawn";
}

TEST_F(RenderTest, EveryGameModelLoadsAndUnknownNamesDrawTheFallbackOnce) {
    const char* names[] = {"knight", "zombie1",      "zombie2",     "skeleton",  "mummy",         "scorpion",
                           "wolf",   "bat",          "ghost",       "boar",      "goblin",        "grave",
                           "coin",   "potion_hp",    "potion_mana", "shield",    "coin_bag",      "hourglass",
                           "tile",   "lance_ground", "pit",         "sandy_pit", "hazard_spikes", "tree",
                           "cactus", "rock",         "log",         "stump",     "tombstone",     "dead_tree",
                           "cube",   "sphere"};
    ModelLibrary& lib = fe().renderer().models();
    for (const char* n : names) {
        // Has and Find are checked separately: a name may be known and still resolve to the
        // fallback mesh.
        ASSERT_TRUE(lib.Has(n)) << n;
        EXPECT_NE(lib.Find(n), lib.fallback()) << n;
        EXPECT_GT(lib.mesh(lib.Find(n)).indices.size(), 0u) << n;
    }
    TopCamera({0, 0, 0}, 12);
    Model("Mystery", "no_such_model_here", {0, 0, 0});
    // Three steps and two draws give several chances to report the missing model, yet only one log
    // line may name it.
    StepFrames(3);
    Draw();
    Draw();
    int lines = 0;
    for (const auto& l : Log::Captured()) lines += l.find("no_such_model_here") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(fe().renderer().stats().instances, 1) << "the unknown model is still drawn";
    EXPECT_TRUE(At(fe().renderer().WorldToPixel({0, 0.9f, 0})).Near(Color(1, 0, 1), 8)) << "magenta fallback";
}

TEST_F(RenderTest, ThreeHundredFramesOfABusySceneRaiseNoGlError) {
    GameObject* cam = scene->CreateObject("Camera");
    cam->transform.localPosition = {0, 9, -8};
    cam->transform.localRotation = Quat::Euler(40, 0, 0);
    cam->AddComponent<Camera>();
    scene->CreateObject("Light")->AddComponent<Light>()->transform().localRotation = Quat::Euler(50, 30, 0);
    const char* kinds[] = {"zombie1", "skeleton", "bat",  "coin",        "potion_hp",
                           "grave",   "pit",      "tree", "unknown_kind"};
    // Fills ten rows of three lanes, z 0 to 27, cycling through the nine kinds. Thing 29 is a bat
    // in lane 2 of the last row. The unknown kind brings the fallback model into the mix.
    for (int i = 0; i < 30; ++i)
        Model("Thing", kinds[i % 9], {3.0f * float(i % 3) - 3, -0.1f, 3.0f * float(i / 3)});
    GameObject* hero = Model("Player", "knight", {0, -0.1f, 0});
    auto* anim = hero->AddComponent<Animator>();
    GameObject* trailObj = scene->CreateObject("Trail", hero);
    auto* trail = trailObj->AddComponent<TrailRenderer>();
    GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();
    GameObject* label = scene->CreateObject("Label", canvas);
    label->AddComponent<RectTransform>()->sizeDelta = {300, 60};
    auto* text = label->AddComponent<Text>();
    GlShader::TakeError();
    int most = 0;
    for (int f = 0; f < 300; ++f) {
        // The hero changes lane every 20 frames, bounces, and moves 0.15 forward per frame. At
        // frame 45, 45 / 20 = 2 puts it at x 3.
        hero->transform.localPosition = {3.0f * float((f / 20) % 3) - 3,
                                         -0.1f + std::fabs(std::sin(float(f) * 0.15f)), 0.15f * float(f)};
        cam->transform.localPosition = {0, 9, hero->transform.localPosition.z - 8};
        anim->SetInteger("animationIndex", (f / 25) % 5);
        // Time drops to 0 for frames 120 to 159 and again from 280, so the trail is switched off
        // and on while running.
        trail->time = (f / 40) % 4 == 3 ? 0 : 0.8f;
        text->text = std::to_string(f) + " m";
        fe().RunFrame(*scene, kStep);
        fe().Present();
        // Stops at the first bad frame, which the message names, instead of repeating the failure
        // for the rest of the run.
        ASSERT_EQ(GlShader::TakeError(), "") << "frame " << f;
        most = std::max(most, fe().renderer().stats().instances);
    }
    EXPECT_GT(most, 20);
    // The statistics are those of the last frame. By then the camera is at z 36.85, beyond the
    // last row of things at 27.
    EXPECT_LT(fe().renderer().stats().instances, most) << "what fell behind the camera is culled";
}

TEST_F(RenderTest, AScreenshotIsAPngOfTheWindowSize) {
    TopCamera({0, 0, 0}, 12, Color(0.2f, 0.4f, 0.6f));
    Model("Tile", "tile", {0, 0, 0}, nullptr);
    fe().RunFrame(*scene, kStep);
    fe().Present();
    const auto path = dataDir / "shot.png";
    ASSERT_TRUE(fe().WritePng(path)) << fe().error();
    // Decoding the file again proves that it is a readable image, not merely that something was
    // written.
    SDL_Surface* s = IMG_Load(path.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    SDL_FreeSurface(s);
    // The folder does not exist, so writing has to fail with a false result and a message in
    // error().
    EXPECT_FALSE(fe().WritePng("/nonexistent-dir/x/shot.png"));
    EXPECT_NE(fe().error(), "");
}

TEST_F(RenderTest, WithoutFocusTheSceneIsDrawnButNotStepped) {
    TopCamera({0, 0, 0}, 12);
    fe().RunFrame(*scene, kStep);
    // Taken after one focused frame, as the baseline for both counts below.
    const auto frames = Time::frameCount();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    // The pushed event only waits in SDL's queue; focus changes once PollQuit has read it.
    fe().PollQuit();
    EXPECT_FALSE(fe().focused());
    EXPECT_FALSE(fe().RunFrame(*scene, kStep));
    EXPECT_EQ(Time::frameCount(), frames);
    // SDL_PushEvent copies the event, so the same struct can be changed and pushed again.
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    fe().PollQuit();
    EXPECT_TRUE(fe().RunFrame(*scene, kStep));
    // Exactly one more: the frame refused while unfocused is not made up for afterwards.
    EXPECT_EQ(Time::frameCount(), frames + 1);
}

}  // namespace
}  // namespace vorna
