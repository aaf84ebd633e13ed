/*
 * Banks frame time and pays it out in whole steps.
 */
#include "app/StepClock.h"

#include <algorithm>
#include <cmath>

namespace vorna {

int StepClock::Take(double seconds) {
    if (!(seconds > 0)) return 0;
    left_ += seconds;
    const int steps = int(std::floor((left_ + kSlack) / step_));
    if (steps > kMaxSteps) {
        // A backlog kept here would hold the next frames at the cap too.
        left_ = 0;
        return kMaxSteps;
    }
    left_ = std::max(left_ - steps * step_, -kSlack);
    return std::max(steps, 0);
}

}  // namespace vorna
