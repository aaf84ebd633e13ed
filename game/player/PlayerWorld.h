#pragma once
#include <cstdint>
#include <string_view>

namespace vorna {

class GameObject;

// What the player needs of the run around it: the game manager's state, tuning values and
// operations, the object pool, and the projectiles. One place adapts the game's classes; tests
// install a stand-in.
class PlayerWorld {
public:
    virtual ~PlayerWorld() = default;

    virtual bool IsPlaying() const = 0;
    virtual bool IsGameOver() const = 0;
    /// Hit points drained per second before the player's factors.
    virtual float BleedSpeed() const = 0;
    /// Mana refilled per second before the player's factor.
    virtual float ManaRegen() const = 0;
    virtual std::int32_t ExperienceUp() const = 0;
    virtual std::int32_t LevelMax() const = 0;
    virtual std::int32_t MaxStepReset() const = 0;
    virtual std::int32_t MaxBonusXP() const = 0;
    /// Freezes the game and shows the revive offer.
    virtual void GameOver() = 0;
    /// An object of the pool type, active, or nullptr.
    virtual GameObject* TakeFromPool(std::string_view type) = 0;
    /// Hands an object back to the pool.
    virtual void ReturnToPool(GameObject& object) = 0;
    /// True when `projectile` is a thrown object aimed at the player.
    virtual bool IsAimedAtPlayer(const GameObject& projectile) const = 0;
    /// Asks the ad service for a rewarded video: 1 double experience, 2 revive, 3 skills.
    virtual void ShowRewardedVideo(int purpose) = 0;

    /// The world in use: the installed one, else the game's own.
    static PlayerWorld& Current();
    /// Installs a world (nullptr: back to the game's own). The caller keeps it alive.
    static void Install(PlayerWorld* world);
};

}  // namespace vorna
