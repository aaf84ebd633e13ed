// A screen where nothing moves is not drawn again: the window shows the picture it has, and the
// first change draws a whole new frame.
#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "tests/platform/MainSceneRender.h"

namespace vorna {
namespace {

class IdleFrame : public MainSceneRender {
protected:
    /// Steps `n` frames as the window does and counts the frames really drawn and shown.
    unsigned long long Run(int n) {
        const auto before = fe().presented();
        for (int i = 0; i < n; ++i) {
            Input::Pending().screen = kScreen;
            fe().RunFrame(*scene, kStep);
            fe().Present();
        }
        return fe().presented() - before;
    }
};

TEST_F(IdleFrame, AStillStartScreenIsShownOnceAndPlayIsShownEveryFrame) {
    Run(120);  // the start screen settles
    const Pixel settled = At(360, 200);
    EXPECT_LE(Run(60), 2u) << "a start screen where nothing moves is drawn again and again";
    EXPECT_TRUE(fe().renderer().stats().unchanged);
    // The skipped frames leave the picture as it was.
    fe().Draw(*scene);
    EXPECT_TRUE(
        At(360, 200).Near(Color(float(settled.r) / 255, float(settled.g) / 255, float(settled.b) / 255), 1));

    GameManager::Instance->StartGame();
    Run(30);
    EXPECT_EQ(Run(60), 60u) << "every frame of play moves";
    EXPECT_FALSE(fe().renderer().stats().unchanged);
}

TEST_F(IdleFrame, AWidgetThatChangesIsDrawnAtOnce) {
    Run(120);
    ASSERT_LE(Run(10), 1u);
    // Any visible change of a widget, however small, is a new picture.
    GameObject* text = nullptr;
    for (const auto& o : scene->Objects())
        if (o && o->activeInHierarchy() && o->GetComponent<Text>() &&
            !o->GetComponent<Text>()->text.empty()) {
            text = o.get();
            break;
        }
    ASSERT_NE(text, nullptr);
    text->GetComponent<Text>()->color.a *= 0.5f;
    EXPECT_EQ(Run(1), 1u);
    EXPECT_EQ(Run(5), 0u);
}

}  // namespace
}  // namespace vorna
