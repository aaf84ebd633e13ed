#pragma once
#include <string>
#include <string_view>

namespace vorna {

class Collider;
class CollectObjectController;
class PlayerController;

// What the five power-ups share when the player touches them.
class PowerUpContact {
public:
    /// The player behind a contact tagged "Player", or nullptr for any other contact.
    static PlayerController* PlayerOf(CollectObjectController& self, Collider& other);
    /// Plays the pick-up clip and shows the effect `effect` 0.3 above the power-up.
    static void PickUp(CollectObjectController& self, std::string_view effect);
    /// Hides the body and turns the contact off while the spell runs (isActive keeps it out of the pool).
    static void HideForSpell(CollectObjectController& self);
    /// A counter text for `seconds`: whole seconds, a fraction counted as a full second.
    static std::string SecondsText(float seconds);
};

}  // namespace vorna
