// A new player's first runs explain the controls and the drain, one short line at a time, each
// once: a hint seen is never shown again, in this run, the next one or after a restart.
#include <stdexcept>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/FirstRunHints.h"

namespace vorna {
namespace {

class FirstRunHintsScreens : public ScreensFixture {
protected:
    // Found among every object: off the play screen its group is hidden.
    FirstRunHints& hints() {
        for (const auto& o : scene->Objects())
            if (o && o->name == "FirstRunHint") return *o->GetComponent<FirstRunHints>();
        throw std::logic_error("no hint line in the scene");
    }
    const Text& line() { return *hints().text; }
    // The hints shown while `seconds` of play pass with `each` done every frame.
    template <class F>
    std::vector<FirstRunHints::Hint> Watch(float seconds, F each) {
        std::vector<FirstRunHints::Hint> seen;
        for (int f = 0; f < int(seconds * 60); ++f) {
            each();
            Step();
            const auto h = hints().Showing();
            if (h != FirstRunHints::kCount && (seen.empty() || seen.back() != h)) {
                seen.push_back(h);
                EXPECT_EQ(line().text, FirstRunHints::Line(h));
            }
        }
        return seen;
    }
};

TEST_F(FirstRunHintsScreens, EachHintShowsOnceWhenItMattersAndNeverAgain) {
    Play();
    PlayerController& p = player();
    const auto none = [] {};
    // The hop first; the drain waits for health to fall, the back hop for mana, the skill for a
    // skill on its button (this run has none).
    p.CurrentMP = 0;
    auto seen = Watch(6, [&p] {
        p.CurrentHP = float(p.MaxHP);
        p.CurrentMP = 0;
    });
    EXPECT_EQ(seen, std::vector{FirstRunHints::Hop});
    EXPECT_EQ(line().color.a, 0.0f) << "gone after a few seconds";
    seen = Watch(6, [&p] {
        p.CurrentHP = 0.5f * float(p.MaxHP);
        p.CurrentMP = float(p.MaxMP);
    });
    EXPECT_EQ(seen, (std::vector{FirstRunHints::Drain, FirstRunHints::BackHop}));
    // Kept when the scene goes.
    scene->LoadSceneNow(kUiTestScene);
    EXPECT_EQ(Prefs::GetInt(FirstRunHints::kPref), 0b0111);

    // The next run: what was seen stays unseen, the skill's turn comes with a skill.
    StepFrames(2);
    Play();
    EXPECT_TRUE(Watch(4, [&p = player()] { p.CurrentHP = 0.5f * float(p.MaxHP); }).empty());
    ui().skillRHint->text = "tap to cast";
    EXPECT_EQ(Watch(4, none), std::vector{FirstRunHints::Skill});
    EXPECT_TRUE(Watch(4, none).empty());
}

TEST_F(FirstRunHintsScreens, NothingShowsOutsidePlayAndTheLineLetsTheBoardShow) {
    StepFrames(300);
    EXPECT_EQ(hints().Showing(), FirstRunHints::kCount) << "not on the start screen";
    Play();
    StepFrames(int((FirstRunHints::kGap + 0.5f) * 60));
    ASSERT_EQ(hints().Showing(), FirstRunHints::Hop);
    EXPECT_LT(hints().backing->color.a, 0.5f) << "the backing is see-through";
    EXPECT_GT(line().color.a, 0.9f);
}

}  // namespace
}  // namespace vorna
