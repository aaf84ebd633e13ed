// Not a check: draws one picture of each control of the screens' style, as DESIGN.md shows them.
//   VORNA_STYLE_DIR=docs/design SDL_VIDEODRIVER=offscreen
//   build/debug/tests/platform_tests --gtest_also_run_disabled_tests --gtest_filter='*StyleSheet*'
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "RenderFixture.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "game/ui/PanelControls.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiSprites.h"

namespace vorna {
namespace {

// The controls share one canvas and mostly the same place on it. Each is built, photographed and
// hidden in turn, so a picture shows its own control and the board behind it.
class StyleSheet : public RenderFixture {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        RenderFixture::SetUp();
        // The sheet's coordinates assume this size: the eight rows of 720×160 below add up to
        // exactly 720×1280.
        Input::Pending().screen = {720, 1280};
        canvas = scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        // A board of two sand shades behind, so an edge, a shadow and a backdrop show.
        for (int i = 0; i < 8; ++i)
            AddPanel(UiBuild::Node(*scene, "Row", canvas, kTopLeft, {0, float(i) * 160}, {720, 160}),
                     i % 2 ? Color::Hex(0xD9B97A) : Color::Hex(0xC7A468))
                ->cornerRadius = 0;
    }
    /// A node of the sheet: `build` fills it; the picture is its rect with a margin.
    void Shoot(const std::string& file, Vec2 pos, Vec2 size, const std::function<void(GameObject*)>& build) {
        // The order matters: the control is built, a frame runs over the scene, the result is
        // drawn, and only then is the rect read and cut out. The function must return void,
        // because ASSERT_NE leaves it with a plain return.
        GameObject* o = UiBuild::Node(*scene, file, canvas, kTopLeft, pos, size);
        build(o);
        fe().RunFrame(*scene, kStep);
        Draw();
        const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
        const char* dir = std::getenv("VORNA_STYLE_DIR");
        // This ends the current call and not the test, so without the variable each picture
        // reports its own failure.
        ASSERT_NE(dir, nullptr) << "VORNA_STYLE_DIR names the folder for the pictures";
        std::filesystem::create_directories(dir);
        // The margin is 24 pixels on each side, which leaves room for shadows: a 400×130 node at
        // {160, 80} is cut out as {136, 56, 448, 178}.
        EXPECT_TRUE(fe().WritePng(std::filesystem::path(dir) / (file + ".png"),
                                  Rect{r.x - 24, r.y - 24, r.w + 48, r.h + 48}));
        // Hidden and not destroyed; left active, it would show up in the next picture, as the
        // nodes overlap.
        o->SetActive(false);
    }
};

// GoogleTest skips names that begin with DISABLED_. An ordinary run needs that, since it does not
// set the folder and would fail on each control.
TEST_F(StyleSheet, DISABLED_DrawsEachControl) {
    // The builders capture this reference and others by reference. That is sound because Shoot
    // calls them before it returns and keeps none of them.
    Scene& s = *scene;
    // The parts are stacked by hand from the card's top: heading 30 to 100, body 110 to 154,
    // caption 170 to 204, bar 240 to 268, inside a height of 330. A taller line means moving those
    // below it.
    Shoot("card", {60, 80}, {600, 330}, [&](GameObject* o) {
        AddCard(o);
        UiBuild::Label(s, "Heading", o, kTop, {0, 30}, {560, 70}, "Run over", UiStyle::HeadingSize,
                       UiStyle::TextLight, Text::Align::Center, true);
        UiBuild::Label(s, "Body", o, kTop, {0, 110}, {560, 44}, "Cards are opaque ink with a light edge.",
                       UiStyle::BodySize - 6, UiStyle::TextMuted);
        UiBuild::Label(s, "Caption", o, kTop, {0, 170}, {560, 34}, "CAPTION  24 PX  SEMI BOLD",
                       UiStyle::CaptionSize, UiStyle::TextMuted, Text::Align::Center, true);
        Slider* bar = MakeBar(s, "Bar", o, kTop, {0, 240}, {520, 28}, UiStyle::Xp);
        bar->value = 0.62f;
    });
    Shoot("button_primary", {160, 80}, {400, 130}, [&](GameObject* o) {
        MakeButton(s, "Play", o, kCentre, {0, 0}, {380, 130}, "PLAY", UiStyle::Primary,
                   UiStyle::HeadingSize + 8);
    });
    Shoot("button_pressed", {160, 80}, {400, 130}, [&](GameObject* o) {
        // Built with the same arguments as the primary button, so that the two pictures differ by
        // the pressed state alone.
        Button* b = MakeButton(s, "Play", o, kCentre, {0, 0}, {380, 130}, "PLAY", UiStyle::Primary,
                               UiStyle::HeadingSize + 8);
        // The press is sent straight to the button and no release follows, so it is still held
        // when Shoot runs its frame and draws.
        b->OnPointerDown(PointerEvent{});
    });
    Shoot("button_secondary", {160, 80}, {400, 100}, [&](GameObject* o) {
        MakeButton(s, "Quests", o, kCentre, {0, 0}, {380, 100}, "QUESTS", UiStyle::Secondary,
                   UiStyle::ButtonSize - 6);
    });
    Shoot("button_disabled", {160, 80}, {400, 100}, [&](GameObject* o) {
        MakeButton(s, "Buy", o, kCentre, {0, 0}, {380, 100}, "BUY", UiStyle::Primary, UiStyle::ButtonSize - 6)
            ->interactable = false;
    });
    Shoot("menu_button", {80, 80}, {98, 98}, [&](GameObject* o) {
        // The menu node is as large as the picture's node and starts at its corner, so the cut-out
        // fits a menu holding this single button.
        GameObject* menu = UiBuild::Node(s, "Menu", o, kTopLeft, {0, 0}, {98, 98});
        PanelControls::MenuButton(s, "Settings", menu, 0, UiSprites::Settings, "SETTINGS");
    });
    Shoot("pill", {160, 80}, {330, 150}, [&](GameObject* o) {
        AddPanel(o, UiStyle::Pill);
        UiBuild::Label(s, "Caption", o, kTop, {0, 8}, {300, 30}, "DISTANCE", UiStyle::CaptionSize,
                       UiStyle::TextMuted, Text::Align::Center, true);
        // The value starts at 42, just below the caption that ends at 38, and ends at 138 within
        // the pill's 150.
        UiBuild::Label(s, "Value", o, kTop, {0, 42}, {300, 96}, "1234", 88, UiStyle::TextLight,
                       Text::Align::Center, true);
    });
    Shoot("modal", {0, 0}, {720, 1280}, [&](GameObject* o) {
        // A screen's controls under the modal: they must not show through at full contrast.
        MakeButton(s, "Under", o, kTop, {0, 200}, {380, 130}, "PLAY", UiStyle::Primary,
                   UiStyle::HeadingSize + 8);
        GameObject* root = UiBuild::FullScreen(s, "Modal", o);
        AddBackdrop(root);
        GameObject* card = UiBuild::Node(s, "Card", root, kCentre, {0, 0}, {560, 420});
        AddCard(card);
        UiBuild::Label(s, "Heading", card, kTop, {0, 30}, {520, 70}, "Settings", UiStyle::HeadingSize - 8,
                       UiStyle::TextLight, Text::Align::Center, true);
        // y grows downwards on this sheet, so the negative offset lifts the button off the card's
        // lower edge.
        MakeButton(s, "Close", card, kBottom, {0, -36}, {260, 90}, "CLOSE", UiStyle::Secondary,
                   UiStyle::BodySize);
        // These frames run inside the builder, before the one Shoot adds, so the picture is taken
        // after 21 frames.
        for (int i = 0; i < 20; ++i) fe().RunFrame(*scene, kStep);  // past the fade
    });
    // The sizes written in the sample texts are plain words and do not follow UiStyle. When a
    // constant changes, the text naming its size has to be changed by hand.
    Shoot("type", {40, 60}, {640, 420}, [&](GameObject* o) {
        AddCard(o);
        UiBuild::Label(s, "Title", o, kTop, {0, 10}, {620, 150}, "VORNA", UiStyle::TitleSize,
                       UiStyle::TextLight, Text::Align::Center, true);
        UiBuild::Label(s, "Heading", o, kTop, {0, 160}, {620, 70}, "Heading 56 display", UiStyle::HeadingSize,
                       UiStyle::TextLight, Text::Align::Center, true);
        UiBuild::Label(s, "Body", o, kTop, {0, 240}, {620, 50}, "Body 34: hop the lanes, outrun the drain.",
                       UiStyle::BodySize - 4, UiStyle::TextLight);
        UiBuild::Label(s, "Caption", o, kTop, {0, 300}, {620, 40}, "Caption 24, the smallest text",
                       UiStyle::CaptionSize, UiStyle::TextMuted);
        UiBuild::Label(s, "Gold", o, kTop, {0, 350}, {620, 50}, "+250 coins", UiStyle::BodySize,
                       UiStyle::Gold, Text::Align::Center, true);
    });
    Shoot("palette", {40, 60}, {640, 130}, [&](GameObject* o) {
        // The loop below counts to 10 by itself, so a colour added or removed here needs that
        // number changed too.
        const Color swatches[] = {UiStyle::Card, UiStyle::Pill,     UiStyle::Primary, UiStyle::Secondary,
                                  UiStyle::Gold, UiStyle::Xp,       UiStyle::NewBest, UiStyle::Hp,
                                  UiStyle::Mp,   UiStyle::Highlight};
        // A step of 64 and a width of 58 leave gaps of 6; the last swatch runs from 576 to 634 and
        // stays inside the node's 640.
        for (int i = 0; i < 10; ++i)
            AddPanel(UiBuild::Node(s, "Swatch", o, kTopLeft, {float(i) * 64, 0}, {58, 130}), swatches[i]);
    });
}

}  // namespace
}  // namespace vorna
