/*
 * Drives a canvas with simulated touches and checks layout, button events and scrolling. The
 * fixture builds one button whose events raise counters; scroll tests add a clipped view with
 * content and a button of their own. Touches are queued on the pending input and take effect at
 * the next Step, so each phase of a gesture gets its own frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

class Widgets : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        GameObject* root = scene->CreateObject("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>()->Stretch();
        GameObject* b = scene->CreateObject("Play", root);
        auto* rt = b->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};  // bottom centre
        rt->pivot = {0.5f, 1.0f};
        rt->anchoredPosition = {0, -100};
        rt->sizeDelta = {300, 120};
        button = b->AddComponent<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
        button->onPointerDown.Subscribe([this] { ++downs; });
        button->onPointerUp.Subscribe([this] { ++ups; });
    }
    // A rect placed from its parent's bottom-left corner.
    RectTransform* CornerRect(GameObject* o, Vec2 pos, Vec2 size) {
        // With both anchors and the pivot at (0, 0), the position is a plain offset from the
        // parent's origin and sizeDelta is the whole size.
        auto* r = o->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return r;
    }
    // A scroll view stretched over a band 400 high at `y` on the canvas, holding content of `height`.
    ScrollView* BandScrollView(float y, float height, GameObject*& content) {
        // The band is a child of the canvas object, found through the button's parent. It fixes
        // the size at 720 by 400, which the stretched view inside takes over.
        GameObject* band = scene->CreateObject("Band", button->gameObject()->parent());
        CornerRect(band, {0, y}, {720, 400});
        GameObject* viewObject = scene->CreateObject("View", band);
        viewObject->AddComponent<RectTransform>()->Stretch();
        auto* view = viewObject->AddComponent<ScrollView>();
        content = scene->CreateObject("Content", viewObject);
        view->content = CornerRect(content, {0, 0}, {720, height});
        // The scroll range is what the content has beyond the view: a height of 600 in a view of
        // 400 leaves 200.
        view->contentHeight = height;
        return view;
    }
    Button* button = nullptr;
    int clicks = 0, downs = 0, ups = 0;
};

TEST_F(Widgets, RectsFollowAnchorsPivotAndCanvasScale) {
    Step();
    Rect r = button->rect()->ScreenRect();
    // The anchor lies at half of 720, and the pivot takes off half the width: 360 - 150 = 210.
    EXPECT_FLOAT_EQ(r.x, 210);
    EXPECT_FLOAT_EQ(r.y, 1280 - 100 - 120);
    EXPECT_FLOAT_EQ(r.w, 300);
}

TEST_F(Widgets, PressAndReleaseOnAButtonClicks) {
    // The button covers x 210 to 510 and y 1060 to 1180, so this is its centre.
    TapAt({360, 1120});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ReleasingElsewhereIsNoClick) {
    Input::Pending().AddTouch(0, TouchPhase::Began, {360, 1120});
    Step();
    Input::Pending().AddTouch(0, TouchPhase::Ended, {100, 100});
    Step();
    EXPECT_EQ(downs, 1);
    // The pointer-up still goes to the button that was pressed, although the finger has left it;
    // just the click is withheld.
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Widgets, APressOnAWidgetIsKnownBeforeTheGameReadsTheTouch) {
    struct Reader : Behaviour {
        bool sawPress = false, overWidget = false;
        // Asks about the widget during Update, in the very frame the touch begins, so the
        // interface must have handled the touch earlier in that frame.
        void Update() override {
            for (int i = 0; i < Input::touchCount(); ++i)
                if (Input::GetTouch(i).phase == TouchPhase::Began) {
                    sawPress = true;
                    overWidget = scene().ui().IsPointerOverWidget(Input::GetTouch(i).fingerId);
                }
        }
    };
    auto* reader = scene->CreateObject("reader")->AddComponent<Reader>();
    Step();
    Input::Pending().AddTouch(0, TouchPhase::Began, {360, 1120});
    Step();
    EXPECT_TRUE(reader->sawPress);
    EXPECT_TRUE(reader->overWidget);
    EXPECT_EQ(downs, 1) << "the button had its pointer-down before Update";
}

TEST_F(Widgets, AnInactiveButtonCatchesNothing) {
    button->gameObject()->SetActive(false);
    TapAt({360, 1120});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scene->ui().WidgetAt({360, 1120}), nullptr);
}

// A view stretched over a 400-high band holds content 600 high with a button at its foot:
// a drag scrolls by at most 200, and the part of the content outside the view takes no tap.
TEST_F(Widgets, AStretchedScrollViewClipsItsHitsAndStopsAtTheContentsEnd) {
    GameObject* content = nullptr;
    ScrollView* view = BandScrollView(100, 600, content);
    GameObject* foot = scene->CreateObject("Foot", content);
    RectTransform* footRect = CornerRect(foot, {10, 500}, {100, 80});
    auto* footButton = foot->AddComponent<Button>();
    int footClicks = 0;
    footButton->onClick.Subscribe([&] { ++footClicks; });
    Step();

    // The band starts at 100 and the foot at 500 within the content, which puts it at y = 600,
    // while the view ends at 500.
    const Rect hidden = footRect->ScreenRect();
    ASSERT_GE(hidden.y, view->rect()->ScreenRect().y + 400) << "the foot starts below the view";
    TapAt({hidden.x + 50, hidden.y + 40});
    EXPECT_EQ(footClicks, 0) << "a hidden button took a tap";

    Input::Pending().AddTouch(0, TouchPhase::Began, {600, 300});
    Step();
    // The finger travels 1000, far more than the 200 available, so the scroll must stop at its
    // limit.
    Input::Pending().AddTouch(0, TouchPhase::Moved, {600, -700});
    Step();
    Input::Pending().AddTouch(0, TouchPhase::Ended, {600, -700});
    Step();
    EXPECT_FLOAT_EQ(view->scroll, 200);
    // The rectangle is read again because scrolling moved it: 600 - 200 = 400, now inside the
    // view.
    const Rect shown = footRect->ScreenRect();
    TapAt({shown.x + 50, shown.y + 40});
    EXPECT_EQ(footClicks, 1);
}

// A drag that begins on a button inside a scroll view scrolls it once the finger has moved
// past a tap's wobble, and that button then takes no click; a tap with a wobble still clicks.
TEST_F(Widgets, ADragThatBeginsOnAButtonInAScrollViewScrollsItInsteadOfClicking) {
    GameObject* content = nullptr;
    ScrollView* view = BandScrollView(0, 1000, content);
    GameObject* node = scene->CreateObject("Node", content);
    RectTransform* nodeRect = CornerRect(node, {100, 100}, {200, 200});
    auto* nodeButton = node->AddComponent<Button>();
    int nodeClicks = 0;
    nodeButton->onClick.Subscribe([&] { ++nodeClicks; });
    Step();
    const Rect r = nodeRect->ScreenRect();
    const Vec2 on{r.x + 100, r.y + 100};
    // Plays one whole gesture. The numbers are offsets from the starting point, not steps from the
    // last move, and the release happens at the last offset.
    auto press = [&](std::initializer_list<float> dys) {
        Input::Pending().AddTouch(0, TouchPhase::Began, on);
        Step();
        float dy = 0;
        for (float d : dys) {
            Input::Pending().AddTouch(0, TouchPhase::Moved, {on.x, on.y + (dy = d)});
            Step();
        }
        Input::Pending().AddTouch(0, TouchPhase::Ended, {on.x, on.y + dy});
        Step();
    };

    // The finger strays 6 one way and 8 the other, which must count as neither a drag nor a
    // scroll.
    press({6, -8});
    EXPECT_EQ(nodeClicks, 1) << "a tap with a wobble is a tap";
    EXPECT_FLOAT_EQ(view->scroll, 0);

    press({-10, -40, -120});
    // The counter runs on from the tap above, so 1 means the drag added nothing.
    EXPECT_EQ(nodeClicks, 1) << "the dragged button clicked";
    EXPECT_FALSE(nodeButton->pressed());
    // The full 120 counts, including the stretch covered before the gesture became a drag. The
    // content could scroll by 1000 - 400 = 600, so no limit interferes.
    EXPECT_FLOAT_EQ(view->scroll, 120) << "the content follows the finger from where it began";
}

}  // namespace
}  // namespace vorna
