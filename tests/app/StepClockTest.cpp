// The window's frame times become whole fixed steps: a paced window steps evenly, jitter does
// not make it judder, and a stall is not a leap.
#include <gtest/gtest.h>

#include <vector>

#include "app/StepClock.h"

namespace vorna {
namespace {

// Feeds frame durations in seconds to a StepClock of sixty steps a second and checks how many
// whole steps Take returns for each. Time left over from one frame counts towards the next, so the
// order of frames matters and each case needs a new clock.
constexpr double kStep = 1.0 / 60.0;

TEST(StepClockTest, FrameTimesBecomeWholeSteps) {
    struct Case {
        const char* what;
        std::vector<double> frames;
        std::vector<int> steps;
    };
    // In the second case 1/30 - 0.001 s is about 1.94 steps, yet 2 are expected, so plain rounding
    // down would fail.
    const Case cases[] = {
        {"thirty frames a second step twice each", {1 / 30.0, 1 / 30.0, 1 / 30.0}, {2, 2, 2}},
        {"a frame a millisecond short of two steps still steps twice",
         {1 / 30.0 - 0.001, 1 / 30.0 + 0.001, 1 / 30.0 - 0.001},
         {2, 2, 2}},
        {"sixty frames a second step once each", {kStep, kStep, kStep}, {1, 1, 1}},
        {"a hundred and twenty frames a second step every other frame",
         {kStep / 2, kStep / 2, kStep / 2, kStep / 2},
         {0, 1, 0, 1}},
        {"a stall is cut to the most steps a frame takes", {2.0, 1 / 30.0}, {StepClock::kMaxSteps, 2}},
        {"no time and a clock gone backwards step nothing", {0, -1, kStep}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        StepClock clock(kStep);
        std::vector<int> got;
        for (double f : c.frames) got.push_back(clock.Take(f));
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

TEST(StepClockTest, AThousandFramesOfThirtyFramesASecondStepTwoThousandTimes) {
    StepClock clock(kStep);
    int total = 0;
    // Frames are 1.5 ms short and long in turn, so each pair cancels out: 1000 / 30 s at 60 steps
    // a second is exactly 2000.
    for (int i = 0; i < 1000; ++i) total += clock.Take(1 / 30.0 + (i % 2 ? 0.0015 : -0.0015));
    EXPECT_EQ(total, 2000);
}

}  // namespace
}  // namespace vorna
