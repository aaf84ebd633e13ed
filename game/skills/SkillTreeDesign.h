#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/skills/SkillData.h"

namespace vorna {

inline constexpr int kSkillBranchCount = 5;

// The design of one character's tree, as the scene data gives it: the portrait and the five
// branches, each in branch order.
struct SkillTreeDesign {
    std::string character;
    std::string playerIcon;
    std::array<std::vector<SkillData>, kSkillBranchCount> branches;
};

}  // namespace vorna
