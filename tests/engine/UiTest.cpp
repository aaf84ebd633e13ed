#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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
    Button* button = nullptr;
    int clicks = 0, downs = 0, ups = 0;
};

TEST_F(Widgets, RectsFollowAnchorsPivotAndCanvasScale) {
    Step();
    Rect r = button->rect()->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 210);
    EXPECT_FLOAT_EQ(r.y, 1280 - 100 - 120);
    EXPECT_FLOAT_EQ(r.w, 300);
}

TEST_F(Widgets, PressAndReleaseOnAButtonClicks) {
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
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Widgets, APressOnAWidgetIsKnownBeforeTheGameReadsTheTouch) {
    struct Reader : Behaviour {
        bool sawPress = false, overWidget = false;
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

}  // namespace
}  // namespace vorna
