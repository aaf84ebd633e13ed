#pragma once
#include "engine/Vec3.h"
#include "game/core/FiredObject.h"
#include "game/skills/SkillController.h"

namespace vorna {

// Right skill button, full mana: SkillValue aimed shots, one every timeShootDelay seconds, at
// the oldest listed enemy; an enemy a shot will kill leaves the list so the next shot picks the
// next one.
class AimSkillController : public SkillController {
public:
    FiredObject fireObject = FiredObject::Arrow;
    Vec3 posObject{};
    float timeMoveObject = 0.3f;
    float timeShootDelay = 0.5f;
    float curvature = 2;

    /// Its own activation step: listens to the right skill button.
    void OnEnable() override;
    void ActiveSkill();

private:
    Routine AimFire();
};

}  // namespace vorna
