#pragma once
#include "game/save/PlayerProgressSource.h"

namespace vorna {

class PlayerController;

// The player's progress as the save file takes it.
class PlayerProgress final : public PlayerProgressSource {
public:
    explicit PlayerProgress(const PlayerController& player) : player_(player) {}
    std::int32_t CurrentXP() const override;
    std::int32_t Level() const override;
    std::int32_t BestDistance() const override;
    std::int32_t BestXP() const override;
    std::int32_t BestStreak() const override;

private:
    const PlayerController& player_;
};

}  // namespace vorna
