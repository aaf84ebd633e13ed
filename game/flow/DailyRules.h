#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace vorna {

class Scene;

// The rules a daily run adds to the main scene: a revive offer ends the run at once (every
// daily result is one life's), and the run's kills are counted for its result.
class DailyRules : public Behaviour {
public:
    static inline DailyRules* Instance = nullptr;

    std::int32_t kills = 0;

    /// Adds the rules to a loaded main scene.
    static DailyRules& Install(Scene& scene);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace vorna
