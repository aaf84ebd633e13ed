// Pictures on the screens, drawn by the real renderer from the sprites in assets/: skill icons,
// buff packs, the skill buttons and the upgrade screen, in the scenes the game data builds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/player/CoinManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/skills/SkillTreeController.h"
#include "game/ui/SkillButtonController.h"
#include "game/ui/SkillUpgradeManager.h"
#include "game/ui/UIManager.h"
#include "game/world/BuffPackController.h"
#include "game/world/CollectObjectController.h"
#include "game/world/RotateCharacter.h"
#include "tests/platform/RenderFixture.h"

namespace vorna {
namespace {

using Samples = std::vector<Pixel>;

// Pictures are judged against one another rather than against stored images: a rect is sampled
// with Grid and two sample sets are compared with Differences, so redrawn art passes as long as it
// stays distinct. The limits in the tests are numbers of samples out of 144.
class SpriteRenderTest : public RenderFixture {
protected:
    // The catalogue is registered and the data loaded before a test calls LoadSceneNow, which
    // finds a scene by name. Fixtures that derive from this one have to run this SetUp before
    // loading theirs.
    void SetUp() override {
        RenderFixture::SetUp();
        SceneCatalog::RegisterAll();
        MainSceneBuilder::LoadData(VORNA_ASSET_DIR);
    }
    /// A 12×12 grid of pixels over a rect (logical pixels; the window is 1:1).
    Samples Grid(Rect r) {
        // Samples sit at the centres of the cells, away from the rect's edges: for x = 100 and w =
        // 64 the first column is 102 and the last 161. They are stored row by row, so the same
        // index means the same relative spot in two grids, even when the rects differ in size.
        Samples s;
        for (int j = 0; j < 12; ++j)
            for (int i = 0; i < 12; ++i)
                s.push_back(
                    At(int(r.x + (float(i) + 0.5f) * r.w / 12), int(r.y + (float(j) + 0.5f) * r.h / 12)));
        return s;
    }
    // Counts the samples whose summed channel difference is above 40, so slight blending noise is
    // ignored. Channels 20, 15 and 5 apart give 40 and do not count; one step more does. The loop
    // runs over a, so b must hold at least as many samples.
    static int Differences(const Samples& a, const Samples& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            n += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 40;
        return n;
    }
    /// How many samples differ from the first one: 0 for a flat square.
    static int Spread(const Samples& a) { return Differences(a, Samples(a.size(), a.front())); }
    // The object must have a RectTransform, as the component is used without a check.
    static Rect RectOf(const GameObject* o) { return o->GetComponent<RectTransform>()->ScreenRect(); }
    /// Writes the frame where VORNA_SHOTS points (a folder), to look at by eye.
    void Shot(const std::string& name) {
        // Without the variable no picture is written, so an ordinary run leaves no files behind.
        if (const char* dir = std::getenv("VORNA_SHOTS"))
            fe().WritePng(std::string(dir) + "/" + name + ".png");
    }
    // The scene gets a few frames before GameManager::Instance is used, and the game gets 30 more
    // before a test looks at skills or buttons.
    void StartMain() {
        scene->LoadSceneNow("Main");
        StepFrames(3);
        GameManager::Instance->StartGame();
        StepFrames(30);  // the skill tree creates the run's skills once Playing
    }
};

TEST_F(SpriteRenderTest, TwoSkillsDrawTwoDifferentIconsAndNeitherIsASquare) {
    GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();
    const char* names[] = {"icon_darkshuriken", "icon_bodydash"};
    for (int i = 0; i < 2; ++i) {
        GameObject* o = scene->CreateObject(names[i], canvas);
        auto* rt = o->AddComponent<RectTransform>();
        // With anchors and pivot at the corner, anchoredPosition is the icon's own corner on the
        // screen. That is why the grids below can be read at {100, 100} and {300, 100} without
        // asking for the rects.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {100.0f + 200.0f * float(i), 100};
        rt->sizeDelta = {64, 64};
        o->AddComponent<Image>()->sprite = names[i];
    }
    StepFrames(1);
    Draw();
    const Samples a = Grid({100, 100, 64, 64}), b = Grid({300, 100, 64, 64});
    EXPECT_GT(Differences(a, b), 30);
    EXPECT_GT(Spread(a), 30);
    EXPECT_GT(Spread(b), 30);
    // This holds only while both sprites can be drawn in one batch; a change that gives each icon
    // its own texture or state fails here although the picture is right.
    EXPECT_EQ(fe().renderer().stats().drawCalls, 1) << "two icons are one draw";
}

TEST_F(SpriteRenderTest, EachPowerUpsIconShowsInItsBuffPackAndNoTwoAlike) {
    StartMain();
    GameObject* panel = scene->FindWithTag("BuffPanel");
    ASSERT_NE(panel, nullptr);
    // The five power-ups as the pool data describes them.
    std::vector<std::string> icons;
    // The icon names come from the loaded templates, so a power-up added to the data is picked up
    // here. The empty array and object given as defaults let templates without components, and
    // components without values, pass through the loops.
    for (const auto& t : MainSceneBuilder::LoadData().templates)
        for (const auto& c : t.def.json->value("components", nlohmann::json::array()))
            if (auto v = c.value("values", nlohmann::json::object()); v.contains("powerIcon"))
                icons.push_back(v["powerIcon"].get<std::string>());
    // A changed number of power-ups stops the test here, before the comparisons could pass on too
    // few packs.
    ASSERT_EQ(icons.size(), 5u);
    std::vector<Samples> packs;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Type and text are the same for the five packs and the names differ (Test0 to Test4), so
        // the icon is the argument that has to tell the pictures apart.
        BuffPackController* pack =
            BuffPackController::Show(panel, "Test" + std::to_string(i), TypeBuff::Time, "10", icons[i]);
        ASSERT_NE(pack, nullptr);
        StepFrames(5);
        Draw();
        // Sampled at once, while this pack is freshly drawn; the comparison of pairs at the end
        // works on these copies and not on the screen.
        packs.push_back(Grid(RectOf(pack->gameObject())));
        EXPECT_GT(Spread(packs.back()), 30) << icons[i] << " looks like a blank square";
        // The counter stands out from the icon under it.
        const Text* counter = pack->indexText.Get();
        ASSERT_TRUE(counter && counter->gameObject()->activeInHierarchy()) << icons[i];
        EXPECT_GT(Spread(Grid(RectOf(counter->gameObject()))), 5) << icons[i] << "'s counter cannot be read";
    }
    Shot("buffpacks");
    // Starting j at i + 1 compares each pair once and no pack with itself: ten pairs for five
    // packs.
    for (std::size_t i = 0; i < packs.size(); ++i)
        for (std::size_t j = i + 1; j < packs.size(); ++j)
            EXPECT_GT(Differences(packs[i], packs[j]), 20) << icons[i] << " and " << icons[j];
}

TEST_F(SpriteRenderTest, TheSkillButtonShowsWhicheverSkillTheTreeEquips) {
    StartMain();
    UIManager* ui = UIManager::Instance;
    ASSERT_NE(ui, nullptr);
    // The rect is read once and reused for the three grids, so the button must not move between
    // them.
    const Rect right = RectOf(ui->skillRImg->gameObject());
    Draw();
    const Samples none = Grid(right);
    // No frame is stepped between Raise and Draw: the listener has to change the button's picture
    // during the call itself.
    SkillTreeController::AddImgSkill.Raise("icon_tempest", 1);
    Draw();
    const Samples tempest = Grid(right);
    SkillTreeController::AddImgSkill.Raise("icon_bulletdance", 1);
    Draw();
    const Samples dance = Grid(right);
    EXPECT_GT(Differences(tempest, dance), 20);
    // Compared with the button before any event, this shows that the first Raise had an effect and
    // not just the second.
    EXPECT_GT(Differences(none, tempest), 20);
    // The left button keeps its own picture; a missing picture changes nothing and is logged.
    const Rect left = RectOf(ui->skillLImg->gameObject());
    // There is no new Draw before this, so the samples come from the frame already drawn for the
    // second skill.
    const Samples leftBefore = Grid(left);
    // An empty name for index 0 must leave the left picture alone. The next event carries a real
    // icon but index 2, and it must not land on the left button either.
    SkillTreeController::AddImgSkill.Raise("", 0);
    SkillTreeController::AddImgSkill.Raise("icon_madslay", 2);
    Draw();
    EXPECT_EQ(Differences(leftBefore, Grid(left)), 0);
    EXPECT_TRUE(Log::Contains("miss spriteSkill"));
    Shot("play");
}

class UpgradeScreenTest : public SpriteRenderTest {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests may use manager
    // without checking it again.
    void SetUp() override {
        SpriteRenderTest::SetUp();
        scene->LoadSceneNow(SkillUpgradeManager::kSceneName);
        StepFrames(20);  // the buttons are laid out 0.1 s after start
        manager = SkillUpgradeManager::Instance;
        ASSERT_NE(manager, nullptr);
    }
    /// The box around the ink of a text: pixels unlike the corner's colour.
    Rect InkBox(const Text& t) {
        // The background colour is taken one pixel inside the top left corner, so that spot must
        // be free of ink. The scan goes 20 pixels past the left and right sides to catch text that
        // spills out of its rect.
        const Rect r = RectOf(t.gameObject());
        const Pixel back = At(int(r.x) + 1, int(r.y) + 1);
        // The limits start inverted so that the first ink pixel replaces them all. A text without
        // ink therefore gives a negative width, which a check such as before.w > 20 catches.
        int x0 = 10000, y0 = 10000, x1 = -1, y1 = -1;
        for (int y = int(r.y); y < int(r.y + r.h); ++y)
            for (int x = int(r.x) - 20; x < int(r.x + r.w) + 20; ++x) {
                const Pixel p = At(x, y);
                if (std::abs(p.r - back.r) + std::abs(p.g - back.g) + std::abs(p.b - back.b) < 60) continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        // Width and height are differences between the outermost ink pixels: ink from column 310
        // to 349 gives 39, not 40. This does not matter when boxes are compared with each other.
        return {float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
    }
    SkillUpgradeManager* manager = nullptr;
};

TEST_F(UpgradeScreenTest, EveryNodeShowsItsOwnSkillPicture) {
    Draw();
    Shot("upgrade");
    std::vector<Samples> icons;
    for (std::size_t b = 0; b < manager->SkillButtonGroup.size(); ++b)
        for (const auto& ref : manager->SkillButtonGroup[b]) {
            ASSERT_TRUE(ref);
            icons.push_back(Grid(RectOf(ref->skillImg->gameObject())));
        }
    // The groups are flattened into one list, so the two numbers in a failure message count
    // through the groups in order. 23 pictures make 253 pairs.
    ASSERT_EQ(icons.size(), 23u);
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_GT(Differences(icons[i], icons[j]), 10) << i << " " << j;
}

TEST_F(UpgradeScreenTest, TheSkillPointCounterEndsItsWarningInItsOwnBox) {
    const Text* points = manager->skillPointText.Get();
    ASSERT_NE(points, nullptr);
    Draw();
    const Rect before = InkBox(*points);
    const float size = points->fontSize;
    ASSERT_GT(before.w, 20);
    // Coins enough, points not: tapping a locked node flashes the skill-point counter.
    CoinManager::Instance->AddCoins(10000);
    // Zero points with plenty of coins leaves the points as the one thing lacking, so the warning
    // falls on their counter.
    manager->skillTreeController->SetSkillPoint(0);
    manager->UpdateCoinSkillValue();
    Draw();
    // A second baseline is needed because the counter's text may have changed with the points.
    // Position and width are compared with this box, and only the height with the one from before.
    const Rect ready = InkBox(*points);
    manager->ClickOnSkill({0, 1});
    // Half-way look: the flash must still be running after these frames, and be over after the two
    // seconds that follow.
    StepFrames(30);
    Draw();
    EXPECT_NE(InkBox(*points).h, ready.h) << "the counter flashes larger";
    StepSeconds(2);
    Draw();
    const Rect after = InkBox(*points);
    // Exact equality is meant: the warning has to put the original size back, not animate to
    // something close to it.
    EXPECT_EQ(points->fontSize, size);
    EXPECT_EQ(after.x, ready.x);
    EXPECT_EQ(after.y, ready.y);
    EXPECT_EQ(after.w, ready.w);
    EXPECT_EQ(after.h, ready.h);
    EXPECT_EQ(after.h, before.h) << "one line, as before the warning";
}

TEST_F(UpgradeScreenTest, TheSelectedCharacterTurnsOnScreen) {
    GameObject* model = nullptr;
    // Entries of the object list can be null, hence the check before the component is asked for.
    // If several objects rotate, the last one is taken.
    for (const auto& o : scene->Objects())
        if (o && o->GetComponent<RotateCharacter>()) model = o.get();
    ASSERT_NE(model, nullptr);
    const Quat before = model->transform.rotation();
    Draw();
    // Aims at a point 0.8 units above the model's position, so that the 120×180 grid centred there
    // covers its body rather than the floor.
    const Vec2 at = fe().renderer().WorldToPixel(model->transform.position() + Vec3(0, 0.8f, 0));
    ASSERT_GT(at.x, 0);
    ASSERT_LT(at.x, 720);
    ASSERT_GT(at.y, 0);
    ASSERT_LT(at.y, 1280);
    const Samples first = Grid({at.x - 60, at.y - 90, 120, 180});
    StepSeconds(1);
    Draw();
    // The rotation alone would also change for a model that is never drawn, so the pixels of the
    // same area are compared as well.
    EXPECT_NE(model->transform.rotation(), before);
    EXPECT_GT(Differences(first, Grid({at.x - 60, at.y - 90, 120, 180})), 5)
        << "the model is hidden or still";
}

}  // namespace
}  // namespace vorna
