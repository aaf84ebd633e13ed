// The skill tree of a character: its design, its record in the character's save file, the
// branch rules of a loaded record.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/player/CharacterRecord.h"
#include "game/player/DefaultCharacterSelection.h"
#include "game/save/SaveLoadManager.h"
#include "game/skills/SkillTreeBook.h"
#include "game/skills/SkillTreeController.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

// The tests create character models on a bare scene and let their skill trees start: a tree takes
// its branches from the book in the scene and its progress from the save file of the selected
// character. A tree loads only if its character is the selected one when it starts, so Select has
// to come before Model. In a saved branch each number stands for one node: 0 not bought, 1 bought,
// 2 bought and selected. The last test applies such arrays to plain node lists without a scene.
SkillData Node(SkillName skill, std::int32_t value = 1) {
    SkillData d;
    d.skill = skill;
    d.skillValue = value;
    // Set on each node made here, so that a false read later comes from loading.
    d.preSkill = true;
    return d;
}

// Two characters on a bare scene (no player, no game manager) with one tree design for both.
class SkillTree : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        characters.Clear();
        characters.Add("Knight", DefaultCharacterSelection::BuiltInModel("Knight", "knight"));
        characters.Add("Mage", DefaultCharacterSelection::BuiltInModel("Mage", "mage"));
        CharacterSelection::Install(&characters);
        SkillTreeDesign design;
        design.character = "Knight";
        design.playerIcon = "portrait";
        // Branch 3 stays empty: one test expects it to be saved as an empty array, another stores
        // a record there that has no node in the design.
        design.branches[0] = {Node(SkillName::DarkShuriken), Node(SkillName::ThunderStick),
                              Node(SkillName::BlazeRocket)};
        design.branches[1] = {Node(SkillName::BodyDash), Node(SkillName::Strafe)};
        design.branches[2] = {Node(SkillName::LightShield), Node(SkillName::Reflect)};
        design.branches[4] = {Node(SkillName::RageSmash)};
        // The book must be in the scene before Model creates a character, because the tree needs
        // its design when it starts.
        scene->CreateObject("SkillTrees")->AddComponent<SkillTreeBook>()->trees.push_back(design);
    }
    void TearDown() override {
        // The installed object is a member of this fixture, so the pointer to it is withdrawn
        // before the fixture goes.
        CharacterSelection::Install(nullptr);
        SceneFixture::TearDown();
    }
    /// A copy of character i's model; its tree starts on the next frame.
    SkillTreeController* Model(int i) {
        GameObject* root = scene->Instantiate(*characters.Model(i));
        StepFrames(1);
        return root->children().front()->GetComponent<SkillTreeController>();
    }

    DefaultCharacterSelection characters;
};

TEST_F(SkillTree, NewCharacterStartsWithTheFirstSkillOfBranchesZeroAndOne) {
    SkillTreeController* tree = Model(0);
    ASSERT_TRUE(tree->Loaded());
    EXPECT_EQ(tree->playerIcon, "portrait");
    for (int b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        const SkillData& first = tree->Branch(b)[0];
        EXPECT_TRUE(first.isUnlock && first.isSelected);
        EXPECT_FALSE(first.preSkill);
        EXPECT_EQ(first.skillPoint, 0);  // the free skill costs no point
        EXPECT_TRUE(tree->Branch(b)[1].preSkill);
    }
    // The other branches: nothing bought, but the first node never needs a predecessor.
    EXPECT_FALSE(tree->Branch(2)[0].isUnlock);
    EXPECT_FALSE(tree->Branch(2)[0].preSkill);
    EXPECT_TRUE(tree->Branch(2)[1].preSkill);
    EXPECT_FALSE(tree->Branch(4)[0].preSkill);

    // The fresh record is written at once.
    const auto saved = SaveLoadManager::LoadPlayer("Knight");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->skillPoint, 0);
    EXPECT_EQ(saved->level, 1);
    EXPECT_EQ(saved->branches[0], (std::vector<std::int32_t>{2, 0, 0}));
    EXPECT_EQ(saved->branches[1], (std::vector<std::int32_t>{2, 0}));
    EXPECT_EQ(saved->branches[2], (std::vector<std::int32_t>{0, 0}));
    EXPECT_TRUE(saved->branches[3].empty());
    EXPECT_EQ(saved->branches[4], (std::vector<std::int32_t>{0}));
}

TEST_F(SkillTree, TheTreeOfAnotherCharacterStaysInertAndWritesNothing) {
    // Character 0 is selected, so the mage's tree starts without loading: not even the free skills
    // are given.
    SkillTreeController* mage = Model(1);
    EXPECT_FALSE(mage->Loaded());
    EXPECT_FALSE(mage->Branch(0)[0].isUnlock);
    EXPECT_FALSE(SaveLoadManager::LoadPlayer("Mage").has_value());
}

TEST_F(SkillTree, TwoCharactersKeepTheirOwnFilesThroughSaveAndLoad) {
    SkillTreeController* knight = Model(0);
    knight->SetSkillPoint(4);
    knight->Branch(0)[1].isUnlock = true;
    knight->Branch(2)[0].isUnlock = true;
    knight->Branch(2)[0].isSelected = true;
    ASSERT_TRUE(SaveLoadManager::SavePlayer(nullptr, *knight, "Knight"));

    characters.Select(1);
    SkillTreeController* mage = Model(1);
    ASSERT_TRUE(mage->Loaded());
    EXPECT_EQ(mage->SkillPoint(), 0);  // a new character, not the knight's record
    mage->SetSkillPoint(1);
    ASSERT_TRUE(SaveLoadManager::SavePlayer(nullptr, *mage, "Mage"));

    characters.Select(0);
    // This model is a new object, so the purchases it shows have come through the knight's file
    // and not from the first tree.
    SkillTreeController* again = Model(0);
    ASSERT_TRUE(again->Loaded());
    EXPECT_EQ(again->SkillPoint(), 4);
    EXPECT_TRUE(again->Branch(0)[0].isSelected);
    EXPECT_TRUE(again->Branch(0)[1].isUnlock);
    // Node 1 was bought but not selected, so it was stored as 1 and must not come back as 2.
    EXPECT_FALSE(again->Branch(0)[1].isSelected);
    EXPECT_TRUE(again->Branch(2)[0].isUnlock && again->Branch(2)[0].isSelected);
    EXPECT_FALSE(again->Branch(0)[2].isUnlock);

    const auto mageFile = SaveLoadManager::LoadPlayer("Mage");
    ASSERT_TRUE(mageFile.has_value());
    EXPECT_EQ(mageFile->skillPoint, 1);
    EXPECT_EQ(mageFile->branches[2], (std::vector<std::int32_t>{0, 0}));
}

TEST_F(SkillTree, ARecordLongerThanTheDesignKeepsItsExtraNodesWhenSaved) {
    // The design has three nodes in branch 0 and none in branch 3, so the tree has room only for
    // 2, 1, 1. The trailing 1, 2 and all of branch 3 must still be in the file after the tree is
    // saved over it.
    PlayerData stored;
    stored.branches[0] = {2, 1, 1, 1, 2};  // an earlier tree had five nodes here
    stored.branches[3] = {1};
    // Feeds the raw numbers to SavePlayer through the same interface as the tree, so a record can
    // be written that does not fit the design. It holds a reference, so stored has to outlive it.
    struct Source final : SkillTreeSaveSource {
        const PlayerData& d;
        explicit Source(const PlayerData& data) : d(data) {}
        std::int32_t SkillPoint() const override { return d.skillPoint; }
        int BranchSize(int b) const override { return int(d.branches[std::size_t(b)].size()); }
        bool IsUnlocked(int b, int n) const override {
            return d.branches[std::size_t(b)][std::size_t(n)] >= 1;
        }
        bool IsSelected(int b, int n) const override {
            return d.branches[std::size_t(b)][std::size_t(n)] >= 2;
        }
    } source(stored);
    ASSERT_TRUE(SaveLoadManager::SavePlayer(nullptr, source, "Knight"));

    SkillTreeController* tree = Model(0);
    ASSERT_TRUE(SaveLoadManager::SavePlayer(nullptr, *tree, "Knight"));
    const auto after = SaveLoadManager::LoadPlayer("Knight");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->branches[0], (std::vector<std::int32_t>{2, 1, 1, 1, 2}));
    EXPECT_EQ(after->branches[3], (std::vector<std::int32_t>{1}));
}

TEST(SkillTreeBranch, ASavedArrayAppliesToItsBranch) {
    struct Case {
        const char* what;
        // This list also sets the number of nodes; unlocked and selected must be just as long, as
        // the checks read them by the same index.
        std::vector<bool> designSelected;  // the design's isSelected, per node
        std::vector<std::int32_t> saved;
        std::vector<bool> unlocked, selected;
    };
    // A 2 buys and selects, a 1 only buys, and a 0 sets nothing. A design selection is cleared at
    // node 0 alone: with design {true, false} and saved {1, 0} node 0 ends unselected, while in
    // the last case node 1 keeps its design selection despite a saved 0. Two selected nodes in one
    // branch are both kept.
    const Case cases[] = {
        {"1 at node 0 loads bought, not selected, whatever the design says",
         {true, false},
         {1, 0},
         {true, false},
         {false, false}},
        {"2 at two nodes loads both selected",
         {false, false, false},
         {2, 0, 2},
         {true, false, true},
         {true, false, true}},
        {"a shorter array leaves the later nodes' design flags",
         {false, false, true, true},
         {2, 1},
         {true, true, false, false},
         {true, false, true, true}},
        {"elements past the branch are ignored", {false}, {1, 2, 2}, {true}, {false}},
        {"0 clears no flag but node 0's selection", {false, true}, {0, 0}, {false, false}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SkillData> branch(c.designSelected.size());
        for (std::size_t i = 0; i < branch.size(); ++i) {
            branch[i].isSelected = c.designSelected[i];
            branch[i].preSkill = true;
        }
        SkillTreeController::LoadSkillBranch(branch, c.saved);
        // The first node has no predecessor, so loading clears this flag whatever number was
        // saved. Each case has at least one node, which keeps the index valid.
        EXPECT_FALSE(branch[0].preSkill);
        for (std::size_t i = 0; i < branch.size(); ++i) {
            EXPECT_EQ(branch[i].isUnlock, c.unlocked[i]) << "node " << i;
            EXPECT_EQ(branch[i].isSelected, c.selected[i]) << "node " << i;
        }
    }
    std::vector<SkillData> empty;
    // With no nodes the loader must neither touch node 0 nor grow the branch to fit the array.
    SkillTreeController::LoadSkillBranch(empty, {2, 2});
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace vorna
