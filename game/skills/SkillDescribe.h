#pragma once
#include <string>
#include <vector>

#include "game/core/SkillName.h"

namespace vorna {

// The description of one skill on the upgrade screen. A word that is exactly "*" stands for the
// node's strength (its skillValue).
class SkillDescribe {
public:
    SkillName skillName = SkillName::DarkShuriken;
    std::string skillContent;

    /// The game's own English descriptions, one per skill.
    static std::vector<SkillDescribe> Defaults();
};

}  // namespace vorna
