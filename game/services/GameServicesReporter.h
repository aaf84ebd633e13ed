#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/WorldSlot.h"

namespace vorna {

// Signs in to the game services when the scene starts and reports every finished run: its
// distance, kills, best streak, the hero's level and the quests completed so far.
class GameServicesReporter : public Behaviour {
public:
    static inline WorldSlot<GameServicesReporter*> Instance;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// The titles of the achievements the last run unlocked.
    const std::vector<std::string>& LastUnlocked() const { return lastUnlocked_; }
    std::int32_t Kills() const { return kills_; }

private:
    void Report();
    std::int32_t kills_ = 0, bestStreak_ = 0;
    std::vector<std::string> lastUnlocked_;
};

}  // namespace vorna
