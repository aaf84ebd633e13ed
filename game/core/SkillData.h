#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/SkillName.h"

namespace vorna {

// One node of a skill-tree branch: design data of a character model plus the two flags the
// player's record restores (bought, selected).
class SkillData {
public:
    SkillName skill = SkillName::DarkShuriken;
    bool isUnlock = false;
    bool isSelected = false;
    /// Buying the node needs the node before it in the same branch to be bought.
    bool preSkill = false;
    /// The strength handed to the behaviour as its SkillValue.
    std::int32_t skillValue = 0;
    /// Price in skill points.
    std::int32_t skillPoint = 1;
    /// Price in coins.
    std::int32_t Coin = 20;
    /// Sprite name of the node's icon.
    std::string skillSprite;
};

}  // namespace vorna
