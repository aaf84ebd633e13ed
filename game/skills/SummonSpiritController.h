#pragma once
#include "game/skills/SkillController.h"
#include "game/skills/Spirit.h"

namespace vorna {

// Right skill button, full mana: three spirits, one on each lane of the character's row, each
// hopping SkillValue rows forward.
class SummonSpiritController : public SkillController {
public:
    /// Which spirit is summoned (its pool type).
    Spirit spiritUnit = Spirit::FireSpirit;

    /// Its own activation step: a provisional value, replaced by the tree's right after creation,
    /// and the right skill button.
    void OnEnable() override;
    /// Starts the summon when the mana bar is full.
    void DoSkillRight();

private:
    Routine SummonMonster();
};

}  // namespace vorna
