#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/WorldEvent.h"
#include "engine/WorldSlot.h"

namespace vorna {

// The numbers of one run (distance, experience, kill streak) and their bests. One instance
// that survives scene loads; a later copy removes itself. It stores nothing: the bests are
// seeded from the player record and copied back into it at death.
class ScoreManager : public Behaviour {
public:
    static inline WorldSlot<ScoreManager*> Instance;
    /// Raised at every distance update, with the new distance.
    static inline WorldEvent<std::int32_t> UpdateDistanceEvent;

    std::int32_t Streak = 0;
    std::int32_t HighStreak = 0;
    bool IsNewHighStr = false;
    std::int32_t Exp = 0;
    std::int32_t HighExp = 0;
    bool IsNewHighExp = false;
    std::int32_t Distance = 0;
    std::int32_t HighDistance = 0;
    bool IsNewHighDis = false;

    void Awake() override;
    void OnDestroy() override;

    void ResetStreak();
    void ResetExperience();
    void ResetDistance();
    /// Adds to the streak; a new best raises HighStreak and sets IsNewHighStr.
    void AddStreak(int value);
    /// Adds to the run's experience; a new best raises HighExp and sets IsNewHighExp.
    void AddExp(int value);
    /// The row the character stands on (it may go down after a back hop).
    void UpdateDistance(int distance);
    /// Raises the best distance only.
    void UpdateHighDistance(int distance);

    /// The keeper, creating a surviving object for it when there is none yet.
    static ScoreManager& Ensure(class Scene& scene);
};

}  // namespace vorna
