/*
 * Steps the current world's clock by one frame, clipping the frame time before timeScale is
 * applied to it.
 */
#include "engine/Time.h"

#include <algorithm>

namespace vorna {

void Time::Advance(float dt) {
    TimeState& s_ = World::Current().time;
    float clipped = std::clamp(dt, 0.0f, s_.maximumDeltaTime);
    s_.unscaledDeltaTime = clipped;
    s_.unscaledTime += clipped;
    s_.deltaTime = clipped * s_.timeScale;
    s_.time += s_.deltaTime;
    ++s_.frameCount;
}

}  // namespace vorna
