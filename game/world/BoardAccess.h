#pragma once
// What the board's objects need of the game manager, the object pool and the player, in one
// place: the player's position, the live-object counters, the enemy list, the tile materials.
#include <string_view>

#include "engine/Ref.h"

namespace vorna {

class GameObject;
class Material;
class PlayerController;

class BoardAccess {
public:
    /// The player of the game manager, or the player's single instance when there is no manager.
    static PlayerController* Player();
    /// The PlayerController of the object tagged "Player", or Player() when there is none.
    static PlayerController* PlayerByTag(const class Scene& scene);
    /// The player's Z; false when the player is gone.
    static bool PlayerZ(const Ref<PlayerController>& player, float& z);
    /// True when the player is more than `distance` world units past `t` along the board.
    static bool PlayerPassed(const Ref<PlayerController>& player, const class Transform& t, float distance);
    /// The player's world position; false when the player is gone.
    static bool PlayerPosition(const Ref<PlayerController>& player, struct Vec3& out);

    /// Hands the object back to the pool (deactivating it); with no pool it is only deactivated.
    static void ReturnToPool(GameObject& object);
    /// An object of the pool type, or nullptr.
    static GameObject* TakeFromPool(std::string_view type);

    /// The game manager's live-object counters, lowered when an object leaves play.
    static void LowerCountPower();
    static void LowerCountGround();
    static void LowerCountEnemy();
    /// Removes the enemy from the game manager's EnemyList (nothing if it is not listed).
    static void RemoveEnemy(GameObject& enemy);

    /// Which material set new tiles take (false: the main set).
    static bool IsChangeColor();
    /// Element `index` (0 light, 1 dark) of the main or the second tile material set, or nullptr.
    static Material* GroundMaterial(bool sub, int index);
};

}  // namespace vorna
