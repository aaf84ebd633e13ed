// A new player's first runs explain the controls and the drain, one short line at a time, each
// once: a hint seen is never shown again, in this run, the next one or after a restart.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/FirstRunHints.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

class FirstRunHintsScreens : public ShippedSceneFixture {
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
    // The hop first; the drain waits for health to fall, the back hop for mana, the skill for a
    // skill on its button (none yet here).
    const auto state = [this](float hp, float mp, const char* skill) {
        return [this, hp, mp, skill] {
            PlayerController& p = player();
            p.CurrentHP = hp * float(p.MaxHP);
            p.CurrentMP = mp * float(p.MaxMP);
            ui().skillRHint->text = skill;
        };
    };
    EXPECT_EQ(Watch(6, state(1, 0, "no skill yet")), std::vector{FirstRunHints::Hop});
    EXPECT_EQ(line().color.a, 0.0f) << "gone after a few seconds";
    EXPECT_EQ(Watch(10, state(0.5f, 1, "no skill yet")),
              (std::vector{FirstRunHints::Drain, FirstRunHints::BackHop}));

    // Kept when the scene goes: the next run shows only what is still new, when it comes.
    LoadMain();
    EXPECT_EQ(Prefs::GetInt(FirstRunHints::kPref), 0b0111);
    Play();
    EXPECT_TRUE(Watch(4, state(0.5f, 1, "no skill yet")).empty());
    EXPECT_EQ(Watch(6, state(0.5f, 1, "tap to cast")), std::vector{FirstRunHints::Skill});
    EXPECT_TRUE(Watch(6, state(0.5f, 1, "tap to cast")).empty());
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
