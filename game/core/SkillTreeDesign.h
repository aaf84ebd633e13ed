#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "game/core/SkillData.h"

namespace vorna {

inline constexpr int kSkillBranchCount = 5;

// The design of one character's tree, as the scene data gives it: the portrait and the five
// branches, each in branch order.
struct SkillTreeDesign {
    std::string character;
    /// The character's voxel model (empty: the character's name in lower case) and its colour
    /// on the selection panel.
    std::string model;
    Color color = Color::Hex(0x4A5268);
    std::string playerIcon;
    std::array<std::vector<SkillData>, kSkillBranchCount> branches;
};

}  // namespace vorna
