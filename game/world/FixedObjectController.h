#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace vorna {

class Collider;
class GameObject;
class PlayerController;

// Base of the objects that stand still on a tile (trap grounds, pick-ups, poison clouds): re-arms
// the object each time the pool hands it out and returns it once the player has passed it.
class FixedObjectController : public Behaviour {
public:
    static constexpr float DistancePool = 12.0f;

    Ref<PlayerController> playerController;
    Collider* colliderUnit = nullptr;
    /// The visible part, optional; bodyPath names the child when the scene data gives it by name.
    Ref<GameObject> body;
    std::string bodyPath;
    /// Set by subclasses while an effect of the object runs; such an object is not returned by distance.
    bool isActive = false;

    /// Once, at the copy's first start-up; nothing in the base.
    virtual void LoadFunction();
    /// Just before the object is returned by distance; the base lowers the game manager's CountPower.
    virtual void IndividualAction();

    // Subclasses that override these call the base first.
    void Awake() override;
    void Start() override;
    void OnEnable() override;

protected:
    Routine ReturnRoutine();
    /// The trigger shape and the body, when not found yet (the scene data may name the body late).
    void FindParts();
};

}  // namespace vorna
