// Taps, the hop queues and the hop routines.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerFixture.h"

namespace vorna {
namespace {

using Hop = PlayerController::JumpQuene;

// Reads the trace as one JSON object per line and returns those whose "event" field matches, in
// the order they were written. A line that is not valid JSON makes the parse throw, so a malformed
// trace fails the calling test.
std::vector<nlohmann::json> TraceEvents(const std::string& trace, const std::string& event) {
    std::vector<nlohmann::json> out;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        if (j["event"] == event) out.push_back(j);
    }
    return out;
}

// Taps are given in screen pixels. The tests run on a screen whose middle is x = 360, so 600
// stands for a right tap and 100 for a left one; the height 640 stays clear of the controls that
// sit at 1100 and above.
class PlayerHop : public PlayerFixture {
protected:
    /// A tap: begins this frame, ends the next.
    void Touch(float x) { TapAt({x, 640}); }
};

// A hop from lane 2 to the right is queued with the raw target lane 3, which lies off the board.
// The flight needs that raw lane for its direction, and only the landing turns it into lane 0. The
// trail length is held at zero meanwhile, so the sideways shift in the middle of the hop draws no
// streak across the board.
TEST_F(PlayerHop, WrapHopLeavesOverOneEdgeAndLandsOnTheOther) {
    Begin();
    PlaceAt(2, 5);
    Touch(600);
    ASSERT_EQ(player->JumpList.size(), 1u);
    EXPECT_EQ(player->JumpList[0], (Hop{3, 6, 1}));
    EXPECT_TRUE(player->isCross);
    EXPECT_FLOAT_EQ(trailRenderer->time, 0);

    // First half toward x = 6 (past the right edge), then shifted by -9 toward x = -3.
    float maxX = -100, minXSecondHalf = 100;
    const double start = Time::time();  // the take-off frame
    while (player->IsJump) {
        Step();
        const float x = player->transform().position().x;
        // The step that lands the character clears IsJump inside the loop body. Its position is
        // then already x = -3 and the trail length is restored, so neither may be measured as part
        // of the flight.
        if (!player->IsJump) break;
        if (Time::time() - start < player->timeJump * 0.5) {
            maxX = std::max(maxX, x);
        } else {
            minXSecondHalf = std::min(minXSecondHalf, x);
        }
        EXPECT_FLOAT_EQ(trailRenderer->time, 0);
    }
    // Lanes lie 3 apart, so halfway from x = 3 to x = 6 is 4.5. The shift by -9 turns that into
    // -4.5, which is why both halves have mirrored bounds.
    EXPECT_GT(maxX, 4.0f);  // beyond the right edge (x = 3) on the way to 6
    EXPECT_LE(maxX, 4.5f);
    EXPECT_LT(minXSecondHalf, -4.0f);  // coming back in from beyond the left edge
    EXPECT_GE(minXSecondHalf, -4.5f);
    EXPECT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{0, 6}));
    EXPECT_FLOAT_EQ(player->transform().position().x, -3);
    EXPECT_FLOAT_EQ(player->transform().position().z, 18);
    EXPECT_FLOAT_EQ(trailRenderer->time, 0.8f);
    EXPECT_FALSE(player->isCross);

    // The trace keeps both views of the same hop: the "hop" event has the unwrapped target (3, 6),
    // the "land" event the wrapped tile (0, 6).
    auto hops = TraceEvents(trace, "hop");
    ASSERT_EQ(hops.size(), 1u);
    EXPECT_EQ(hops[0]["from"], nlohmann::json({2, 5}));
    EXPECT_EQ(hops[0]["to"], nlohmann::json({3, 6}));
    EXPECT_EQ(hops[0]["dir"], 1);
    auto lands = TraceEvents(trace, "land");
    ASSERT_EQ(lands.size(), 1u);
    EXPECT_EQ(lands[0]["pos"], nlohmann::json({0, 6}));
}

// The mirror case: lane 0 minus 1 is queued as -1 and becomes lane 2 at x = 3 on landing. The
// distance follows the row landed on, here 4.
TEST_F(PlayerHop, LeftFromLaneZeroLandsOnLaneTwo) {
    Begin();
    PlaceAt(0, 3);
    Touch(100);
    EXPECT_EQ(player->JumpList[0], (Hop{-1, 4, -1}));
    StepSeconds(0.5f);
    EXPECT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{2, 4}));
    EXPECT_FLOAT_EQ(player->transform().position().x, 3);
    EXPECT_EQ(score->Distance, 4);
}

// AddJump is called directly and no frame passes between the calls, so nothing is taken off the
// queue. Each new target starts from the last queued one with its lane wrapped: 2 + 1 = 3, then 3
// wraps to 0 and gives 1, then 2, while the rows count 6, 7, 8.
TEST_F(PlayerHop, QueueHoldsThreeAndBuildsOnTheWrappedLastTarget) {
    Begin();
    PlaceAt(2, 5);
    player->AddJump(600);
    player->AddJump(600);
    player->AddJump(600);
    player->AddJump(600);  // a fourth is lost
    EXPECT_EQ(player->JumpList, (std::vector<Hop>{{3, 6, 1}, {1, 7, 1}, {2, 8, 1}}));

    player->JumpList = {{3, 6, 1}};
    player->AddJump(100);  // the copy 3 wraps to 0, minus 1; not wrapped itself
    EXPECT_EQ(player->JumpList.back(), (Hop{-1, 7, -1}));
    // Only a copy of the last target is wrapped. The queued hop itself must keep lane 3, or its
    // flight would run across the board instead of over the edge.
    EXPECT_EQ(player->JumpList.front(), (Hop{3, 6, 1}));
}

// A tap goes right only when its x is strictly greater than the middle, so exactly 360 goes left
// and 360.5 goes right.
TEST_F(PlayerHop, TapOnTheMiddleIsALeftTap) {
    Begin();
    PlaceAt(1, 0);
    player->AddJump(360);
    player->AddJump(360.5f);
    EXPECT_EQ(player->JumpList, (std::vector<Hop>{{0, 1, -1}, {1, 2, 1}}));

    Input::Pending().screen = {721, 1280};  // odd width: the middle is 721 / 2 = 360, not 360.5
    // The new screen size is given as pending input, so a step has to pass before AddJump can see
    // it. With the middle truncated to 360, the tap at 360.2 counts as right; against 360.5 it
    // would have counted as left.
    scene->Step(kStep);
    player->JumpList.clear();
    player->AddJump(360.2f);
    EXPECT_EQ(player->JumpList[0].dir, 1);
}

// The hop in the air keeps its place at the front of the queue until it lands, so the limit of
// three covers one flying hop and two waiting ones.
TEST_F(PlayerHop, FourthTapIsLostUntilTheFirstHopLands) {
    Begin();
    for (int i = 0; i < 4; ++i) Touch(600);
    EXPECT_EQ(player->JumpList.size(), 3u);
    StepSeconds(player->timeJump + 0.02f);  // the first lands
    EXPECT_EQ(player->LocalPos[1], 1);
    Touch(600);
    // Two hops were left, aiming at rows 2 and 3, so the accepted tap is built on row 3 and aims
    // at row 4.
    EXPECT_EQ(player->JumpList.back().localY, 4);
    StepSeconds(1.5f);
    // (1,0) -> (2,1) -> wrap onto (0,2) -> (1,3) -> (2,4)
    EXPECT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{2, 4}));
}

// Each condition that blocks a tap is set alone and undone before the next one, so an empty queue
// can be blamed on that condition only.
TEST_F(PlayerHop, TapsAreDroppedOutsidePlayAndWithTwoFingers) {
    // Before the start-up wait.
    StepFrames(2);
    Touch(600);
    EXPECT_TRUE(player->JumpList.empty());
    StepSeconds(0.6f);

    gm().SetGameState(GameState::Prepare);  // outside play
    Touch(600);
    EXPECT_TRUE(player->JumpList.empty());
    gm().SetGameState(GameState::Playing);

    player->IsImmortal = true;
    Touch(600);
    EXPECT_TRUE(player->JumpList.empty());
    player->IsImmortal = false;

    // Both fingers come down in the same frame, one on each half. Neither side wins: the whole
    // input is dropped.
    Input::Pending().AddTouch(0, TouchPhase::Began, {600, 640});
    Input::Pending().AddTouch(1, TouchPhase::Began, {100, 640});
    Step();
    EXPECT_TRUE(player->JumpList.empty());

    player->IsPushBack = true;
    Touch(600);
    EXPECT_TRUE(player->JumpList.empty());
    player->IsPushBack = false;

    // The entry has direction 0, which marks a back hop. While one is waiting, forward taps are
    // not queued behind it.
    player->JumpBackList.push_back({1, 0, 0});
    Touch(600);
    EXPECT_TRUE(player->JumpList.empty());
}

// Each marked control keeps its own pressed state, while IsGlobalTouch is one flag shared by them
// all. The press on the right control lies on the right half of the screen, so it would queue a
// hop if the mark did not stop it.
TEST_F(PlayerHop, TouchOnAMarkedControlNeverHops) {
    GameObject* root = scene->CreateObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>()->Stretch();
    auto makeButton = [&](const char* name, Vec2 at) {
        GameObject* b = scene->CreateObject(name, root);
        auto* rt = b->AddComponent<RectTransform>();
        // With anchors and pivot at the lower left corner, the position is the corner of the
        // control in pixels. The right one covers x 620 to 720 and y 1100 to 1200, so a touch at
        // (650, 1150) is inside it.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = {100, 100};
        b->AddComponent<Button>();
        return b->AddComponent<UICast>();
    };
    UICast* left = makeButton("SkillLeft", {0, 1100});
    UICast* right = makeButton("SkillRight", {620, 1100});
    Begin();

    Input::Pending().AddTouch(0, TouchPhase::Began, {650, 1150});
    Step();
    EXPECT_TRUE(UICast::IsGlobalTouch);
    EXPECT_TRUE(right->isTouch());
    EXPECT_TRUE(player->JumpList.empty());
    Input::Pending().AddTouch(0, TouchPhase::Ended, {650, 1150});
    Step();
    EXPECT_FALSE(UICast::IsGlobalTouch);

    // Pressing and releasing one while the other is held clears the shared flag.
    Input::Pending().AddTouch(0, TouchPhase::Began, {650, 1150});
    Step();
    // A finger that stays down is reported again as stationary in every frame, so the first
    // control keeps its press while the second finger comes and goes.
    Input::Pending().AddTouch(0, TouchPhase::Stationary, {650, 1150});
    Input::Pending().AddTouch(1, TouchPhase::Began, {50, 1150});
    Step();
    Input::Pending().AddTouch(0, TouchPhase::Stationary, {650, 1150});
    Input::Pending().AddTouch(1, TouchPhase::Ended, {50, 1150});
    Step();
    EXPECT_FALSE(UICast::IsGlobalTouch);
    EXPECT_TRUE(right->isTouch());
    EXPECT_FALSE(left->isTouch());

    // A control hidden while pressed does not leave the flag set.
    Input::Pending().AddTouch(0, TouchPhase::Began, {50, 1150});
    Step();
    EXPECT_TRUE(UICast::IsGlobalTouch);
    left->gameObject()->SetActive(false);
    // No step runs between hiding the control and this check: the flag is cleared as part of the
    // deactivation, without a release event.
    EXPECT_FALSE(UICast::IsGlobalTouch);
}

// The button is a child of the marked panel and consumes the press, so the shared flag stays
// false. The tap must therefore be dropped because of where the button sits in the hierarchy, not
// because of the flag.
TEST_F(PlayerHop, TouchInsideAMarkedPanelNeverHops) {
    GameObject* root = scene->CreateObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>()->Stretch();
    GameObject* panel = scene->CreateObject("Offer", root);
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<UICast>();
    GameObject* b = scene->CreateObject("Watch", panel);
    auto* rt = b->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 100};
    b->AddComponent<Button>();  // takes the press: the panel's marker never sees it
    Begin();
    Touch(400);  // on the button, right half
    EXPECT_FALSE(UICast::IsGlobalTouch);
    EXPECT_TRUE(player->JumpList.empty());
}

// One situation for AddJumpBack: the tile stood on, the lowest row a back hop may go to, both
// queues as they are before the call, and the entry expected at the end of the back queue. Back
// hops carry direction 0.
struct BackCase {
    const char* what;
    std::array<std::int32_t, 2> pos;
    float limit;
    std::vector<Hop> forward, back;
    Hop expected;
};

// The target starts from the last queued back hop, else from the first forward hop with its lane
// wrapped, else from the tile stood on. One row is taken off only when there is room above the
// limit. For example, the forward hop {3, 6, 1} wraps to lane 0, and row 6 - 1 gives {0, 5, 0}.
TEST_F(PlayerHop, BackHopTargetFollowsTheQueuesAndTheLimit) {
    Begin();
    const BackCase cases[] = {
        {"standing on row 0 with limit 0: a hop in place", {1, 0}, 0, {}, {}, {1, 0, 0}},
        {"standing ahead of the limit", {2, 7}, 4, {}, {}, {2, 6, 0}},
        {"standing on the limit", {2, 4}, 4, {}, {}, {2, 4, 0}},
        {"a forward hop queued: its lane, its row - 1", {1, 5}, 0, {{2, 6, 1}, {0, 7, -1}}, {}, {2, 5, 0}},
        {"a wrap hop queued right: the lane it lands on", {2, 5}, 0, {{3, 6, 1}}, {}, {0, 5, 0}},
        {"a wrap hop queued left: the lane it lands on", {0, 5}, 0, {{-1, 6, -1}}, {}, {2, 5, 0}},
        {"a back hop queued: from its target", {1, 5}, 0, {}, {{0, 4, 0}}, {0, 3, 0}},
        {"a back hop queued onto the limit", {1, 5}, 4, {}, {{0, 4, 0}}, {0, 4, 0}},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every input of the calculation is overwritten for each case and no frame runs, so no
        // case depends on the one before it.
        player->LocalPos = c.pos;
        player->limitPosY = c.limit;
        player->JumpList = c.forward;
        player->JumpBackList = c.back;
        player->AddJumpBack();
        EXPECT_EQ(player->JumpBackList.back(), c.expected);
    }
}

// A back hop does not have a fixed price: mana falls to the next lower of the levels 50, 20 and 0.
// A full 100 drops to 50, anything from 50 to below 100 drops to 20, from 20 to below 50 drops to
// 0, and less than 20 buys nothing.
TEST_F(PlayerHop, ManaPaidBackHopSpendsDownToTheNextLevel) {
    Begin();
    struct Case {
        float mana, after;
        bool hops;
    };
    const Case cases[] = {{100, 50, true}, {99.9f, 20, true}, {50, 20, true},
                          {49, 0, true},   {20, 0, true},     {19.9f, 19.9f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mana);
        player->JumpBackList.clear();
        player->CurrentMP = c.mana;
        player->ActionSkill1();
        EXPECT_FLOAT_EQ(player->CurrentMP, c.after);
        EXPECT_EQ(player->JumpBackList.size(), c.hops ? 1u : 0u);
        // Lets the hop land before the next case, which would otherwise start with a character
        // still in flight.
        StepSeconds(1.0f);
    }
    // An immortal character is refused even with full mana, and the refusal costs nothing.
    player->IsImmortal = true;
    player->CurrentMP = 100;
    player->ActionSkill1();
    EXPECT_FLOAT_EQ(player->CurrentMP, 100);
}

TEST_F(PlayerHop, BackHopFliesBackAndCountsTwoSteps) {
    int fired = 0;
    auto token = PlayerController::FireObject.Subscribe([&] { ++fired; });
    Begin();
    PlaceAt(1, 8);
    // Row 8 is ahead of the limit 5, so the hop really moves one row back, to row 7 at z = 7 * 3 =
    // 21.
    player->limitPosY = 5;
    player->CurrentMP = 20;
    player->StepReset = 0;
    player->ActionSkill1();
    EXPECT_TRUE(player->IsBack);
    StepSeconds(0.5f);
    // The handler holds a reference to a local counter, so it has to be removed before the test
    // returns.
    PlayerController::FireObject.Unsubscribe(token);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(player->IsBack);
    EXPECT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{1, 7}));
    EXPECT_FLOAT_EQ(player->transform().position().z, 21);
    EXPECT_EQ(player->StepReset, 2);
    EXPECT_EQ(score->Distance, 7);
    EXPECT_TRUE(player->JumpBackList.empty());
}

TEST_F(PlayerHop, BackHopDropsQueuedForwardHopsButLetsTheFlyingOneLand) {
    Begin();
    Touch(600);
    Touch(600);
    Touch(600);
    StepFrames(3);
    player->CurrentMP = 20;
    player->ActionSkill1();
    // The queued hops are dropped; the one in the air stays first in the queue until it lands.
    ASSERT_EQ(player->JumpList.size(), 1u);
    EXPECT_TRUE(player->IsJump);
    // Long enough for the rest of the forward hop and for the back hop that has to wait for it.
    StepSeconds(1.0f);
    EXPECT_TRUE(player->JumpList.empty());
    // The back hop was built while standing on row 0 (not ahead of the limit 0): it aims at the
    // flying hop's tile (2, 1), so after that landing it is a hop in place.
    EXPECT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{2, 1}));
    EXPECT_FALSE(player->IsBack);
}

// The limit trails the landing row by three: landing on row 10 gives 7, landing on row 3 gives 0.
TEST_F(PlayerHop, LandingsRaiseTheBackHopLimit) {
    Begin();
    PlaceAt(1, 9);
    Touch(600);
    StepSeconds(0.5f);
    EXPECT_EQ(player->LocalPos[1], 10);
    EXPECT_FLOAT_EQ(player->limitPosY, 7);

    // The first landing left the limit at 7, which is beyond the rows used next, so it is put back
    // before the character is moved down.
    player->limitPosY = 0;
    PlaceAt(1, 2);
    Touch(600);
    StepSeconds(0.5f);
    EXPECT_EQ(player->LocalPos[1], 3);
    EXPECT_FLOAT_EQ(player->limitPosY, 0);
}

// Ten landings bring the counter to 10, which still equals the maximum; only the eleventh exceeds
// it and clears both the streak and the bonus.
TEST_F(PlayerHop, EleventhStepWithoutAKillBreaksTheStreak) {
    Begin();
    gm().maxStepReset = 10;
    score->Streak = 4;
    player->BonusXP = 3;
    for (int i = 0; i < 10; ++i) {
        // Left and right alternate, so the character moves between lanes 1 and 0 and never wraps.
        Touch(i % 2 ? 600 : 100);
        StepSeconds(0.4f);
    }
    EXPECT_EQ(player->StepReset, 10);
    EXPECT_EQ(score->Streak, 4);
    EXPECT_EQ(player->BonusXP, 3);
    Touch(600);
    StepSeconds(0.4f);
    EXPECT_EQ(score->Streak, 0);
    EXPECT_EQ(player->BonusXP, 0);
}

TEST_F(PlayerHop, SomersaultSpeedFollowsTheHopTime) {
    Begin();
    EXPECT_NEAR(player->rotateSpeed, 1000, 1e-3);
}

// The push back clears both queues at once, then carries the character to the tile it took off
// from. LocalPos still names that tile in mid-air, so (1, 4) means x = 0 and z = 12, and the lift
// of the arc has to be undone as well.
TEST_F(PlayerHop, PushBackMidHopReturnsToTheTakeOffTile) {
    Begin();
    PlaceAt(1, 4);
    Touch(600);
    Touch(600);
    StepFrames(5);  // in the air toward (2, 5)
    ASSERT_TRUE(player->IsJump);
    player->StartPushBack();
    EXPECT_TRUE(player->JumpList.empty());
    EXPECT_TRUE(player->JumpBackList.empty());
    StepSeconds(0.5f);
    EXPECT_FALSE(player->IsPushBack);
    EXPECT_FALSE(player->IsJump);
    EXPECT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{1, 4}));
    EXPECT_FLOAT_EQ(player->transform().position().x, 0);
    EXPECT_FLOAT_EQ(player->transform().position().z, 12);
    EXPECT_FLOAT_EQ(player->transform().position().y, player->OriginalPos.y);
    EXPECT_TRUE(player->JumpList.empty());
    EXPECT_TRUE(TraceHas("\"event\":\"pushback\""));

    // The cut hop left nothing behind: a mana back hop still flies.
    player->CurrentMP = 20;
    player->ActionSkill1();
    StepSeconds(0.5f);
    EXPECT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{1, 3}));
}

// A back hop waiting for the forward hop in the air is cleared when that hop is thrown back: it
// never flies, so it costs nothing.
TEST_F(PlayerHop, BackHopClearedByAPushBackGivesItsManaBack) {
    Begin();
    PlaceAt(1, 4);
    Touch(600);
    StepFrames(3);
    ASSERT_TRUE(player->IsJump);
    player->CurrentMP = 100;
    player->ActionSkill1();
    EXPECT_FLOAT_EQ(player->CurrentMP, 50);
    // With the refill off, only a refund can bring the mana from 50 back to 100.
    gm().manaRegen = 0;
    player->StartPushBack();
    EXPECT_TRUE(player->JumpBackList.empty());
    EXPECT_FLOAT_EQ(player->CurrentMP, 100);
    StepSeconds(1.0f);
    EXPECT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{1, 4}));
    EXPECT_FLOAT_EQ(player->CurrentMP, 100);
}

// The character sinks by about 0.7 during the pull and dies when the given two seconds are over,
// checked just before at 1.95 and just after at 2.05.
TEST_F(PlayerHop, PullDownKillsOnlyAfterItsTime) {
    Begin();
    const float y0 = player->transform().position().y;
    player->DoPullDown(2.0f);
    EXPECT_TRUE(player->IsPull);
    StepSeconds(1.95f);
    EXPECT_EQ(deaths, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(player->IsDead());
    EXPECT_FALSE(player->IsPull);
    EXPECT_NEAR(y0 - player->transform().position().y, 0.7f, 0.02f);
    EXPECT_TRUE(TraceHas("\"cause\":\"pit\""));
}

TEST_F(PlayerHop, HopFreesFromThePullDown) {
    Begin();
    player->DoPullDown(2.0f);
    StepSeconds(1.0f);
    Touch(600);
    EXPECT_FALSE(player->IsPull);
    StepSeconds(0.5f);
    // A new pit reached by the hop starts its own pull-down; the old one does not come back.
    player->DoPullDown(2.0f);
    // The first pull had already used one of its two seconds. Had it survived the hop, it would
    // have killed within this wait; the new one has its full time and kills only after two seconds
    // of its own.
    StepSeconds(1.5f);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(player->IsPull);
    StepSeconds(0.6f);
    EXPECT_EQ(deaths, 1);
}

// Deactivation cuts the hop in mid-air. Once shown again, the character has to be back on its
// take-off tile at z = 12 and no longer marked as jumping, or it could not accept the next tap.
TEST_F(PlayerHop, HiddenAndShownAgainGoesOnFromItsTile) {
    Begin();
    PlaceAt(1, 4);
    Touch(600);
    StepFrames(5);
    player->gameObject()->SetActive(false);  // the game manager's HidePlayer
    StepFrames(5);
    player->gameObject()->SetActive(true);
    EXPECT_FALSE(player->IsJump);
    EXPECT_FLOAT_EQ(player->transform().position().z, 12);
    const float hp = player->CurrentHP;
    StepSeconds(1);
    // The drain takes 5 points a second, so one second must cost more than 4 if it restarted
    // properly.
    EXPECT_LT(player->CurrentHP, hp - 4);  // still draining
    Touch(600);
    StepSeconds(0.5f);
    EXPECT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{2, 5}));
}

// The last three arguments are the duration, the current time and the start time. At 10.175 the
// hop is 0.175 / 0.35 = half done, so x is 1.5 and the sine lift is at its peak of 1. At 11.0 the
// progress is held at the end, so the result stays on the target.
TEST_F(PlayerHop, ArcIsAStraightLineLiftedBySine) {
    const Vec3 a{0, 0, 0}, b{3, 0, 3}, bend{0, 1, 0};
    EXPECT_EQ(PlayerController::CalculateCurvyMovement(a, b, bend, 0.35f, 10.0f, 10.0f), a);
    const Vec3 mid = PlayerController::CalculateCurvyMovement(a, b, bend, 0.35f, 10.175f, 10.0f);
    EXPECT_NEAR(mid.x, 1.5f, 1e-3);
    EXPECT_NEAR(mid.y, 1.0f, 1e-3);
    const Vec3 late = PlayerController::CalculateCurvyMovement(a, b, bend, 0.35f, 11.0f, 10.0f);
    EXPECT_NEAR(late.x, 3, 1e-5);
    EXPECT_NEAR(late.y, 0, 1e-5);
}

}  // namespace
}  // namespace vorna
