#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/WorldSlot.h"
#include "game/daily/DailyBoard.h"

namespace vorna {

class Scene;

// The ghost of a daily run: a see-through copy of the character that hops where the day's best
// run stood at the same frame, from that run's landings. It has no collider and no tag, so the
// game never meets it.
class DailyGhost : public Behaviour {
public:
    static inline WorldSlot<DailyGhost*> Instance;
    /// Frames a hop between two squares takes on screen.
    float hopFrames = 10;

    /// Adds a ghost of `landings`; it wears the character's model once the character stands.
    static DailyGhost& Install(Scene& scene, std::vector<DailyLanding> landings);
    /// The pref that turns the ghost off (0) or on (1, the default).
    static constexpr const char* kPrefGhost = "VORNA_DAILY_GHOST";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<DailyLanding> landings;

private:
    std::int32_t frame_ = 0;
    std::size_t at_ = 0;  // the last landing reached
    float baseY_ = 0;
    bool placed_ = false;
};

}  // namespace vorna
