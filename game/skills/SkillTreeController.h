#pragma once
// The skill tree of one character: five branches of nodes, its skill points, the record in the
// character's save file, and the run's skill behaviours.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/WorldEvent.h"
#include "game/core/SkillData.h"
#include "game/core/SkillTreeDesign.h"
#include "game/player/PlayerSkillTree.h"
#include "game/save/PlayerData.h"

namespace vorna {

class CharacterRecord;
class PlayerController;
class SkillController;

// Sits on the first child of a character model; only the tree of the current character acts.
// At start it loads the character's record (or creates and saves a fresh one) and, in the main
// scene, creates the selected skill of each branch once the game is Playing.
class SkillTreeController : public Behaviour, public PlayerSkillTree {
public:
    /// Raised for each created skill of type Launch (index 0) or Ultimate (index 1).
    static inline WorldEvent<std::string, std::int32_t> AddImgSkill;
    /// Raised once, when the skills are created, with the character's portrait.
    static inline WorldEvent<std::string> AddPlayerIcon;

    std::string playerIcon;
    std::vector<SkillData> SkillBrach0, SkillBrach1, SkillBrach2, SkillBrach3, SkillBrach4;
    Ref<PlayerController> playerController;
    Ref<CharacterRecord> character;

    /// Branch 0..4 (VORNA_ASSERT on another index).
    std::vector<SkillData>& Branch(int b);
    const std::vector<SkillData>& Branch(int b) const;
    /// Replaces the branches and the portrait by a design.
    void ApplyDesign(const SkillTreeDesign& design);

    void Start() override;

    // PlayerSkillTree / SkillTreeSaveSource
    std::int32_t SkillPoint() const override { return skillPoint_; }
    void SetSkillPoint(std::int32_t points) override { skillPoint_ = points; }
    /// The branch's nodes; a loaded record with more elements than the design keeps them, so a
    /// save never drops what an earlier tree stored.
    int BranchSize(int branch) const override;
    bool IsUnlocked(int branch, int node) const override;
    bool IsSelected(int branch, int node) const override;

    /// Applies a loaded record: skill points, the player's progress (main scene), the branches.
    void LoadInfo(const PlayerData& playerData);
    /// Sets up a fresh record (first node of branches 0 and 1 bought and selected) and saves it.
    void CreateNewInfo();
    /// Applies one saved branch array to one branch (0 locked, 1 bought, 2 bought and selected).
    static void LoadSkillBranch(std::vector<SkillData>& skillBranch,
                                const std::vector<std::int32_t>& branchPlayer);

    /// The skills this tree created (the main scene, once Playing).
    const std::vector<Ref<SkillController>>& CreatedSkills() const { return created_; }
    /// True once the start-up loaded or created the record (the current character only).
    bool Loaded() const { return loaded_; }

private:
    Routine InitializeSkill();
    void Save();

    std::int32_t skillPoint_ = 0;
    std::array<std::vector<std::int32_t>, kSkillBranchCount> stored_;  // the loaded record's arrays
    std::vector<Ref<SkillController>> created_;
    bool designed_ = false;
    bool loaded_ = false;
};

}  // namespace vorna
