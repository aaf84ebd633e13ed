#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "game/player/PlayerSkillTree.h"
#include "game/save/PlayerData.h"

namespace vorna {

// The skill tree of a character model that brings no skill behaviours: it loads the
// character's player record (or creates it), puts the level, experience and bests into the
// player and the bests into the score keeper, and keeps the skill points and branch states so
// that a save writes them back unchanged. It sits on the model's first child; only the tree of
// the current character acts.
class RecordSkillTree : public Behaviour, public PlayerSkillTree {
public:
    void Start() override;

    std::int32_t SkillPoint() const override { return data_.skillPoint; }
    void SetSkillPoint(std::int32_t points) override { data_.skillPoint = points; }
    int BranchSize(int branch) const override;
    bool IsUnlocked(int branch, int node) const override;
    bool IsSelected(int branch, int node) const override;

    bool loaded() const { return loaded_; }
    const PlayerData& data() const { return data_; }

private:
    PlayerData data_;
    bool loaded_ = false;
};

}  // namespace vorna
