// The play display: the bars, the numbers and the two skill buttons.
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/CoinManager.h"
#include "game/player/UICast.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

using HudDisplay = ShippedSceneFixture;

TEST_F(HudDisplay, TheBarsFollowTheDrainAndTheRefill) {
    Play();
    EXPECT_FLOAT_EQ(ui().HPImg->normalizedValue(), player().CurrentHP / float(player().MaxHP));
    // Both rates are set to 5 so that the drain holds one pace for the whole test; the total
    // checked after the loop rests on it.
    gm().bleedSpeed = 5;
    gm().maxBleedSpeed = 5;
    const float firstHp = ui().HPImg->normalizedValue();
    float lastHp = firstHp;
    float lastMp = ui().MPImg->normalizedValue();
    for (int second = 1; second <= 4; ++second) {
        StepSeconds(1);
        const float hp = ui().HPImg->normalizedValue(), mp = ui().MPImg->normalizedValue();
        // Strict comparisons: each second must move both bars, so the run has to keep health above
        // zero and mana below its maximum for all four seconds.
        EXPECT_LT(hp, lastHp) << "after " << second << " s";
        EXPECT_GT(mp, lastMp) << "after " << second << " s";
        EXPECT_NEAR(hp, player().CurrentHP / float(player().MaxHP), 1e-4f);
        EXPECT_NEAR(mp, player().CurrentMP / float(player().MaxMP), 1e-4f);
        lastHp = hp;
        lastMp = mp;
    }
    // 5 hit points a second: 20 gone after four seconds.
    EXPECT_NEAR((firstHp - lastHp) * float(player().MaxHP), 20, 2);
}

TEST_F(HudDisplay, ABarWithoutAMaximumShowsEmpty) {
    // A zero maximum leaves no fraction to take, since 50 / 0 is not a finite number, so each bar
    // must fall back to empty rather than to full or to an invalid width.
    ui().UpdateHealthPoint(50, 0, 10, 0);
    EXPECT_FLOAT_EQ(ui().HPImg->normalizedValue(), 0.0f);
    EXPECT_FLOAT_EQ(ui().MPImg->normalizedValue(), 0.0f);
}

TEST_F(HudDisplay, AKillFlashesTheHealthBarAndRestoresItsColour) {
    Play();
    const Color designed = ui().HPImg->fillColor;
    // The event is raised by hand, without a kill, and the bar must read 60 / 100 = 0.6 before
    // another frame runs.
    PlayerController::PlusHP.Raise(60, 100);
    EXPECT_FLOAT_EQ(ui().HPImg->normalizedValue(), 0.6f);
    // The flash may start on any of the next 60 frames, so one differing colour is enough; by the
    // end of them the colour read before the event must be back.
    bool flashed = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        flashed = flashed || !(ui().HPImg->fillColor == designed);
    }
    EXPECT_TRUE(flashed);
    EXPECT_EQ(ui().HPImg->fillColor, designed);
}

TEST_F(HudDisplay, TheNumbersShowTheKeepers) {
    Play();
    CoinManager::Instance->AddCoins(7);
    ScoreManager::Instance->UpdateDistance(5);
    ScoreManager::Instance->AddExp(40);
    ScoreManager::Instance->AddStreak(3);
    Step();
    // Compared with the keeper's own total instead of 7, so coins held before the test do not
    // matter. The other three are plain numbers and need a run that starts from zero.
    EXPECT_EQ(ui().coinText->text, std::to_string(CoinManager::Instance->Coins()));
    EXPECT_EQ(ui().distanceText->text, "5");
    EXPECT_EQ(ui().xpText->text, "40");
    EXPECT_EQ(ui().streakText->text, "3");
}

TEST_F(HudDisplay, ATapOnTheLeftSkillButtonBacksUpWithoutAlsoHopping) {
    Play();
    player().CurrentMP = 100;
    TapOn(ui().skillLeftBtn);
    EXPECT_TRUE(player().JumpList.empty()) << "the press must not also hop forward";
    // 100 mana less the back hop's 50 leaves 50; the half point of tolerance allows for mana
    // refilled while the tap's frames pass.
    EXPECT_NEAR(player().CurrentMP, 50, 0.5f) << "the back hop took its mana";
    EXPECT_FALSE(UICast::IsGlobalTouch);
}

TEST_F(HudDisplay, ATapOnTheRightSkillButtonRaisesTheSkillAndDoesNotHop) {
    Play();
    int rights = 0;
    // The handler holds a reference to a local, and the event outlives the test, so it must be
    // unsubscribed before the test returns. The tap and the key each raise it once, which makes 2.
    EventToken t = UIManager::ActiveSkillRight.Subscribe([&] { ++rights; });
    TapOn(ui().skillRightBtn);
    PressKey(Key::SkillRight);
    UIManager::ActiveSkillRight.Unsubscribe(t);
    EXPECT_EQ(rights, 2);
    EXPECT_TRUE(player().JumpList.empty());
    // A tap on the open board beside the button still hops.
    TapAt({600, 640});
    EXPECT_EQ(player().JumpList.size(), 1u);
}

TEST_F(HudDisplay, TheSkillKeysWorkOnlyDuringPlay) {
    int lefts = 0;
    // Subscribed before play begins, so that a press on the start screen would be counted too.
    EventToken t = UIManager::ActiveSkillLeft.Subscribe([&] { ++lefts; });
    PressKey(Key::SkillLeft);  // start screen: no skill buttons
    EXPECT_EQ(lefts, 0);
    Play();
    PressKey(Key::SkillLeft);
    EXPECT_EQ(lefts, 1);
    gm().GameOver();
    Step();
    PressKey(Key::SkillLeft);  // the revive offer covers the buttons
    EXPECT_EQ(lefts, 1);
    UIManager::ActiveSkillLeft.Unsubscribe(t);
}

TEST_F(HudDisplay, TheExperienceBarCountsUpThroughTheLevels) {
    Play();
    gm().experienceUp = 250;
    gm().Death();
    StepSeconds(1.1f);
    ASSERT_TRUE(Shown(ui().playerBoard));
    // From level 2 with 100 points to level 3 with 50. A level's size is its number times
    // experienceUp, so level 3 takes 3 * 250 = 750 and the text ends at "50 / 750".
    ui().ShowExpBar(2, 3, 100, 50);
    Step();
    EXPECT_EQ(ui().levelText->text, "grade 2");
    bool sawLevelThree = false;
    // Stops at the first frame that shows the new level, or gives up after 600; the two seconds
    // that follow let the count settle on its final value.
    for (int i = 0; i < 600 && !sawLevelThree; ++i) {
        Step();
        sawLevelThree = ui().levelText->text == "grade 3";
    }
    EXPECT_TRUE(sawLevelThree);
    StepSeconds(2);
    EXPECT_EQ(ui().currentXPText->text, "50 / 750");
    EXPECT_NEAR(ui().expBar->normalizedValue(), 50.0f / 750.0f, 1e-5f);
}

// The bar fills by the frame, so a level's last frame overshoots; the text must not ("252 / 250").
TEST_F(HudDisplay, TheExperienceBarNeverShowsMoreThanTheLevel) {
    Play();
    gm().experienceUp = 250;
    gm().levelMax = 30;
    gm().Death();
    StepSeconds(1.1f);
    ASSERT_TRUE(Shown(ui().playerBoard));
    // Splits "252 / 250" at the separator and compares 252 with 250; the + 3 skips the separator's
    // three characters. A failed ASSERT leaves only this lambda, before the text is parsed, and
    // the test goes on.
    auto check = [this](const char* when) {
        const std::string& t = ui().currentXPText->text;
        const std::size_t slash = t.find(" / ");
        ASSERT_NE(slash, std::string::npos) << t;
        EXPECT_LE(std::stoi(t.substr(0, slash)), std::stoi(t.substr(slash + 3))) << when << ": " << t;
        EXPECT_LE(ui().expBar->normalizedValue(), 1.0f) << when;
    };
    ui().ShowExpBar(1, 2, 249, 499);  // ends one point short of level 3
    // Checked after every frame, because an overshoot may last a single frame and would be gone
    // from the final text.
    for (int i = 0; i < 400; ++i) {
        Step();
        check("filling");
    }
    EXPECT_EQ(ui().currentXPText->text, "499 / 500");
    // At the top level experience goes on gathering beyond the level's size.
    player().Level = 30;
    player().CurrentXP = 9000;
    // Redraws the board from the player's own numbers: level 30 takes 30 * 250 = 7500, so the 9000
    // gathered must be shown as 7500 and the bar as no more than full.
    ui().ShowGameOverUI();
    check("top level");
    EXPECT_EQ(ui().currentXPText->text, "7500 / 7500");
}

}  // namespace
}  // namespace vorna
