#pragma once
#include <cstdint>

#include "engine/Vec3.h"
#include "game/core/FiredObject.h"
#include "game/skills/SkillController.h"

namespace vorna {

// Each back-hop take-off throws SkillValue projectiles (at most 3) at the enemies ahead: one
// row ahead on the player's lane and the lanes beside it (Forward), beside the player (Arround),
// or one projectile SkillValue rows straight ahead (Straight). Lanes do not wrap here.
class LaunchObjectSkillController : public SkillController {
public:
    enum class LaunchMode : std::int32_t { Arround = 0, Straight = 1, Forward = 2 };
    static constexpr std::int32_t maxValue = 3;
    LaunchMode launchMode = LaunchMode::Forward;
    FiredObject firedObject = FiredObject::Shuriken;
    Vec3 posObject{};
    float maxHeight = 2;
    float timeMove = 0.5f;
    std::int32_t rotateSpeedObject = 0;

    /// Its own activation step: listens to the back-hop take-offs.
    void OnEnable() override;
    void FireObject();
};

}  // namespace vorna
