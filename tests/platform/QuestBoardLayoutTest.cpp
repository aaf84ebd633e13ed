// The quest board laid out by the front end's own text layout: no text runs into another, at
// every screen size, with the longest texts the game's quests give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainScreens.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ui/GameScreens.h"
#include "game/ui/UIManager.h"

namespace vorna {
namespace {

// Builds the screens once, then runs one frame for each listed size and, at that size, writes each
// set of words straight into the board's text fields. The bounds the renderer measures for the
// shown texts are then compared pair by pair. No pixels are read back, so the verdict rests on the
// measured boxes alone.
class QuestBoardLayout : public RenderFixture {};

TEST_F(QuestBoardLayout, NoTextOverlapsAnother) {
    GameScreens::Build(*scene);
    StepFrames(2);
    UIManager& ui = *UIManager::Instance;
    struct Words {
        const char* heading;
        const char* sentence;
        const char* progress;
    };
    const Words longest[] = {
        {"the remaining time: 8760:59:59", "Collect 9999A Potion of slow bleeding ToCemetery (9999)",
         "9999 / 9999"},
        {"new task!", "Defeat a streak of 9999 Ranger enemies (9999)", "9999 / 9999"},
        {"the remaining time: 11:59:59", "Hop 9999 rows without defeating anyone in a single run",
         "goal 9999 in one run"},
    };
    for (Vec2 size : MainScreens::kSizes) {
        // A frame at this size (the fixture's own steps keep the reference size).
        Input::Pending().screen = size;
        fe().RunFrame(*scene, kStep);
        for (const Words& w : longest) {
            SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ": " + w.heading);
            ui.questBoard->SetActive(true);
            ui.headQuestBoard->text = w.heading;
            ui.questText->text = w.sentence;
            ui.questProgressText->text = w.progress;
            ui.questRewardText->text = "Reward: 5 - 29 coins";
            std::vector<Text*> texts;
            CollectShownTexts(ui.questBoard.Get(), texts);
            // Four texts are set above, but the board must show at least seven; with an empty or
            // short list the pair loop below would pass without proving anything.
            ASSERT_GE(texts.size(), 7u);
            const float scale = ui.questBoard->GetComponentInParent<Canvas>()->ScaleFactor();
            std::vector<Rect> boxes;
            for (Text* t : texts)
                boxes.push_back(fe().renderer().ui().TextBounds(
                    *t, t->gameObject()->GetComponent<RectTransform>()->ScreenRect(), scale));
            // Starting j at i + 1 takes each pair once and never a box with itself: 7 boxes give
            // 21 pairs.
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                    const Rect& a = boxes[i];
                    const Rect& b = boxes[j];
                    // The comparisons are strict, so boxes that only touch pass: one spanning x 10
                    // to 30 and one starting at 30 fail 30 < 30.
                    const bool overlap =
                        a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
                    EXPECT_FALSE(overlap)
                        << "\"" << texts[i]->text << "\" runs into \"" << texts[j]->text << "\"";
                }
        }
    }
    // The loop leaves its last size in the pending input, so 720 x 1280 is put back.
    Input::Pending().screen = {720, 1280};
}

}  // namespace
}  // namespace vorna
