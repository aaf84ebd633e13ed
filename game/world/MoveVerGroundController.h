#pragma once
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace vorna {

class GameObject;
class PlayerController;

// A trap ground whose hazard part rests, rises or sinks, rests, and moves back, for ever.
class MoveVerGroundController : public Behaviour {
public:
    static constexpr float DistancePool = 12.0f;

    /// The moving hazard part; HazardObjectPath names the child when the scene data gives it by name,
    /// else the first child tagged "Hazard" is taken.
    Ref<GameObject> HazardObject;
    std::string HazardObjectPath;
    float maxHeight = 1.5f;
    float timeWait = 2.0f;
    float timeMove = 0.5f;
    Ref<PlayerController> playerController;
    /// Direction of the next move: +1 up, -1 down; drawn at each activation.
    std::int32_t dir = 1;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    Routine MotionRoutine();
    Routine ReturnRoutine();
    void PlaceHazard(float height);
    void FindHazard();
};

}  // namespace vorna
