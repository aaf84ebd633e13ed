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
    /// The names a player reads, by skill (empty: the skill's own name).
    std::array<std::string, kSkillNameCount> displayNames;

    /// "Dark Shuriken" for DarkShuriken: the skill as the screens name it.
    std::string DisplayName(SkillName s) const {
        const auto i = static_cast<std::size_t>(s);
        if (i < displayNames.size() && !displayNames[i].empty()) return displayNames[i];
        return std::string(SkillNameText(s));
    }
};

}  // namespace vorna
