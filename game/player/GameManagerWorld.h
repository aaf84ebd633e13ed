#pragma once
#include "game/player/PlayerWorld.h"

namespace vorna {

// The player's world in the game: the game manager's single instance, the object pool and the
// ad bridge. Without a game manager nothing is in play and the tuning values are the defaults.
class GameManagerWorld final : public PlayerWorld {
public:
    bool IsPlaying() const override;
    bool IsGameOver() const override;
    float BleedSpeed() const override;
    float ManaRegen() const override;
    std::int32_t ExperienceUp() const override;
    std::int32_t LevelMax() const override;
    std::int32_t MaxStepReset() const override;
    std::int32_t MaxBonusXP() const override;
    void GameOver() override;
    GameObject* TakeFromPool(std::string_view type) override;
    void ReturnToPool(GameObject& object) override;
    bool IsAimedAtPlayer(const GameObject& projectile) const override;
    void ShowRewardedVideo(int purpose) override;
};

}  // namespace vorna
