/*
 * Run sets the progress t_, Update moves it to 1 once the delay has passed, and Show turns it into
 * the text.
 */
#include "game/ui/CountUp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/core/AssistOptions.h"

namespace vorna {

void CountUp::Run(std::int64_t value, float delay) {
    text_ = gameObject()->GetComponent<Text>();
    value_ = value;
    delay_ = delay;
    t_ = AssistOptions::Current().reducedMotion || value <= 0 ? 1 : 0;
    Show(t_);
}

void CountUp::Update() {
    if (t_ >= 1) return;
    const float dt = Time::unscaledDeltaTime();
    if (delay_ > 0) {
        delay_ -= dt;
        return;
    }
    // The lower limit of 0.05 keeps a `seconds` of 0 from dividing by zero.
    t_ = std::min(1.0f, t_ + dt / std::max(0.05f, seconds));
    Show(t_);
}

void CountUp::Show(float t) {
    if (!text_) return;
    const float u = 1 - t;
    // For a value of 100 at t = 0.5, u cubed is 0.125, e is 0.875 and the text reads 87.
    const double e = 1.0 - double(u) * u * u;  // fast at first, settling on the value
    text_->text = std::to_string(t >= 1 ? value_ : std::int64_t(std::floor(double(value_) * e)));
}

}  // namespace vorna
