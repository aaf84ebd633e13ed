#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/WorldSlot.h"
#include "game/daily/DailyBoard.h"

namespace vorna {

class Scene;

// The rules a daily run adds to the main scene: a revive offer ends the run at once (every
// daily result is one life's), and the run's kills and landings are kept for its result.
class DailyRules : public Behaviour {
public:
    static inline WorldSlot<DailyRules*> Instance;

    std::int32_t kills = 0;
    /// Frames since the rules were added; the ghost counts the same frames.
    std::int32_t frames = 0;
    /// Each square the character stood on, from the frame it got there.
    std::vector<DailyLanding> landings;

    /// The day of the first daily run: no code is of an earlier one.
    static constexpr DailyDate kFirstDay{2026, 12, 24};
    /// Why a code of `day` cannot have been recorded by `today` (UTC): a day before the first
    /// daily run, or after tomorrow (a clock a day behind still checks today's codes); "" when
    /// it can.
    static std::string DayRefused(const DailyDate& day, const DailyDate& today);

    /// Adds the rules to a loaded main scene.
    static DailyRules& Install(Scene& scene);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace vorna
