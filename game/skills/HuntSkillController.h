#pragma once
#include "game/skills/SkillController.h"

namespace vorna {

// Right skill button, full mana: the character charges at the listed enemies within three rows
// ahead (or behind), one after another, at most SkillValue of them; the contacts kill them.
class HuntSkillController : public SkillController {
public:
    float speedHunt = 40;
    static constexpr std::int32_t huntArea = 3;

    /// Its own activation step: a provisional value, and listens to the right skill button.
    void OnEnable() override;
    /// Starts the charge when the mana bar is full.
    void ActiveSkill();

private:
    Routine AggressiveHunt();
};

}  // namespace vorna
