// What a player feels of play: a blow that throws the character back is marked with what it cost
// and shakes the camera, a tap lost during the throw is marked where it fell, and coins and
// experience float up as they come in.
#include <algorithm>
#include <string>

#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AssistOptions.h"
#include "game/player/CoinManager.h"
#include "game/ui/HitEffects.h"
#include "game/world/CameraController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

class HitEffectsScreens : public ShippedSceneFixture {
protected:
    static bool Showing(const std::string& what) {
        const auto shown = HitEffects::Instance->Shown();
        return std::find(shown.begin(), shown.end(), what) != shown.end();
    }
};

TEST_F(HitEffectsScreens, ABlowSaysWhatItCostAndShakesTheCamera) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        AssistOptions options;  // chosen in the prefs, read as the scene is built
        options.reducedMotion = reduced;
        options.Save();
        scene->LoadSceneNow("Main");
        StepFrames(2);
        Play();
        // Three hops queued; the first strikes an enemy that survives.
        TapRight();
        TapLeft();
        TapRight();
        ASSERT_EQ(player().JumpList.size(), 3u);
        player().StartPushBack();
        Step();
        EXPECT_TRUE(Showing("BLOCKED!"));
        EXPECT_TRUE(Showing("-2 hops"));
        EXPECT_EQ(CameraController::Instance->currentShakeDuration > 0, !reduced);
        // A tap during the throw queues nothing and is marked.
        ASSERT_TRUE(player().IsPushBack);
        TapRight();
        EXPECT_TRUE(player().JumpList.empty());
        EXPECT_TRUE(Showing("\u2715"));
        StepSeconds(HitEffects::kPopLife + 0.1f);
        EXPECT_TRUE(HitEffects::Instance->Shown().empty()) << "the marks fade away";
    }
}

TEST_F(HitEffectsScreens, CoinsAndExperienceFloatUpAsTheyComeIn) {
    Play();
    const float size = ui().xpText->fontSize;
    CoinManager::Instance->AddCoins(3);
    ScoreManager::Instance->AddExp(5);
    Step();
    EXPECT_TRUE(Showing("+3"));
    EXPECT_TRUE(Showing("+5 XP"));
    // The numbers on the play display give a small pop and settle back.
    StepFrames(6);
    EXPECT_GT(ui().xpText->fontSize, size);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(ui().xpText->fontSize, size);
}

TEST_F(HitEffectsScreens, AWordAtTheScreensSideStaysWholeOnIt) {
    Play();
    const float width = Input::Pending().screen.x;
    for (float x : {0.0f, width}) {
        SCOPED_TRACE(x);
        HitEffects::Instance->Pop("BLOCKED!", Color::White(), {x, 600}, 40);
        int found = 0;
        for (const auto& o : scene->Objects()) {
            const Text* t =
                o && o->activeInHierarchy() && o->name == "Pop" ? o->GetComponent<Text>() : nullptr;
            if (!t || t->text != "BLOCKED!") continue;
            ++found;
            const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
            const float centre = r.x + r.w / 2;
            // Eight capitals of that size take well over 100 pixels: half of them on each side.
            EXPECT_GT(std::min(centre, width - centre), 100.0f);
        }
        EXPECT_EQ(found, 1);
        StepSeconds(HitEffects::kPopLife + 0.1f);
    }
}

}  // namespace
}  // namespace vorna
