#pragma once
#include <cstdint>
#include <string>

namespace vorna {

// Options that make the game easier to play for those who need it. All are off by default;
// a run played with any of them on is marked as assisted. They are kept in the prefs and read
// when the main scene is built, so a run keeps the options it started with.
struct AssistOptions {
    /// The hit-point drain in percent of the game's own rate: 50..100 in steps of 10.
    std::int32_t drainPercent = 100;
    /// No camera shake, no hit-point bar flash, no somersault, no flashing warnings.
    bool reducedMotion = false;
    /// Each trap kind and the target of a projectile carry a shape mark of their own.
    bool shapeMarks = false;
    /// A row that would leave no trap-free forward hop is placed again.
    bool fairRows = false;
    /// Larger text on the play display and the panels.
    bool biggerText = false;

    static constexpr std::int32_t kMinDrain = 50, kMaxDrain = 100, kDrainStep = 10;
    /// How much larger the text is with biggerText.
    static constexpr float kTextScale = 1.25f;

    bool AnyOn() const {
        return drainPercent != kMaxDrain || reducedMotion || shapeMarks || fairRows || biggerText;
    }
    /// Factor on the hit-point drain.
    float DrainFactor() const { return float(drainPercent) / 100.0f; }
    /// The next drain setting: 100, 90, ... 50, then back to 100.
    static std::int32_t NextDrain(std::int32_t percent);
    /// A short list of the options that are on ("calm drain 70 %, fair rows"); empty when none.
    std::string Describe() const;
    bool operator==(const AssistOptions&) const = default;

    /// The options in force (set at start-up from the prefs; tests set them directly).
    static AssistOptions& Current();
    /// Reads the prefs; an unknown or out-of-range value counts as off.
    static AssistOptions Load();
    /// Writes these options to the prefs.
    void Save() const;
};

}  // namespace vorna
