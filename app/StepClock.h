#pragma once

namespace vorna {

// Turns the window's frame times into whole steps of the simulation's one fixed step, so a run
// plays the same physics at any frame rate. Frame times within `kSlack` of a whole number of
// steps count as that number (the remainder may go slightly negative), so a window paced at half
// the step rate steps exactly twice a frame instead of once and three times on jitter.
class StepClock {
public:
    static constexpr double kSlack = 0.002;
    /// A stall (a dragged window, a debugger) is not a leap: at most this many steps a frame.
    static constexpr int kMaxSteps = 6;

    explicit StepClock(double step) : step_(step) {}
    /// The steps to take for a frame of `seconds` real time.
    int Take(double seconds);
    /// Forgets what was left over (the clock stood still, e.g. without focus).
    void Reset() { left_ = 0; }

private:
    double step_;
    double left_ = 0;
};

}  // namespace vorna
