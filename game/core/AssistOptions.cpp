/*
 * Keeps the assist options in the prefs and holds the one set in force. Load starts from the
 * defaults and takes over a stored value only if the game offers it, while Save writes the fields
 * back under the same keys. Neither touches the set that Current returns, so a loaded set takes
 * effect only once a caller assigns it there.
 */
#include "game/core/AssistOptions.h"

#include "engine/Prefs.h"
#include "engine/WorldObject.h"

namespace vorna {
namespace {

constexpr const char* kDrainKey = "VORNA_ASSIST_DRAIN";
constexpr const char* kMotionKey = "VORNA_ASSIST_MOTION";
constexpr const char* kShapesKey = "VORNA_ASSIST_SHAPES";
constexpr const char* kFairKey = "VORNA_ASSIST_FAIR";
constexpr const char* kTextKey = "VORNA_ASSIST_TEXT";

// Only 1 switches an option on: a damaged or hand-edited value leaves the game as designed.
bool Switch(const char* key) {
    return Prefs::GetInt(key, 0) == 1;
}

}  // namespace

// Steps down and wraps: 60 gives 50, then 50 gives 40, which is below kMinDrain, so 100 comes
// back.
std::int32_t AssistOptions::NextDrain(std::int32_t percent) {
    const std::int32_t next = percent - kDrainStep;
    return next < kMinDrain ? kMaxDrain : next;
}

std::string AssistOptions::Describe() const {
    std::string s;
    auto add = [&](const std::string& part) { s += (s.empty() ? "" : ", ") + part; };
    if (drainPercent != kMaxDrain) add("calm drain " + std::to_string(drainPercent) + " %");
    if (reducedMotion) add("reduced motion");
    if (shapeMarks) add("shape marks");
    if (fairRows) add("fair rows");
    if (biggerText) add("bigger text");
    return s;
}

namespace {
WorldObject<AssistOptions> current;
}

AssistOptions& AssistOptions::Current() {
    return *current;
}

AssistOptions AssistOptions::Load() {
    AssistOptions o;
    const int drain = Prefs::GetInt(kDrainKey, kMaxDrain);
    // A value off the steps is dropped, not rounded: 75 is in range, but 75 % 10 is 5, so the
    // drain stays at 100.
    if (drain >= kMinDrain && drain <= kMaxDrain && drain % kDrainStep == 0) o.drainPercent = drain;
    o.reducedMotion = Switch(kMotionKey);
    o.shapeMarks = Switch(kShapesKey);
    o.fairRows = Switch(kFairKey);
    o.biggerText = Switch(kTextKey);
    return o;
}

void AssistOptions::Save() const {
    // Only what differs from the stored value is written, so a save of unchanged options is free.
    auto put = [](const char* key, int value, int fallback) {
        // A missing key reads as the fallback, so the comparison alone would skip a default value;
        // the HasKey test gets it written too.
        if (Prefs::GetInt(key, fallback) != value || !Prefs::HasKey(key)) Prefs::SetInt(key, value);
    };
    put(kDrainKey, drainPercent, kMaxDrain);
    put(kMotionKey, reducedMotion ? 1 : 0, 0);
    put(kShapesKey, shapeMarks ? 1 : 0, 0);
    put(kFairKey, fairRows ? 1 : 0, 0);
    put(kTextKey, biggerText ? 1 : 0, 0);
}

}  // namespace vorna
