#pragma once
#include <cstdint>

namespace vorna {

// What a player record takes from a character's skill tree: its skill points and, for each of
// the five branches, which nodes are bought and selected. The skill tree implements it.
class SkillTreeSaveSource {
public:
    virtual ~SkillTreeSaveSource() = default;
    virtual std::int32_t SkillPoint() const = 0;
    /// Number of nodes of branch 0..4.
    virtual int BranchSize(int branch) const = 0;
    virtual bool IsUnlocked(int branch, int node) const = 0;
    virtual bool IsSelected(int branch, int node) const = 0;
};

}  // namespace vorna
