#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "engine/WorldSlot.h"
#include "game/core/SkillData.h"
#include "game/skills/SkillDescribe.h"

namespace vorna {

class CharacterRecord;
class GameObject;
class RectTransform;
class SkillButtonController;
class SkillTreeController;
class Text;

// The single instance of the scene "SkillUpgrade": shows the current character's tree as five
// columns of buttons, buys nodes with coins and skill points, selects a branch's skill for play
// and saves the character's record at each change.
class SkillUpgradeManager : public Behaviour {
public:
    static inline WorldSlot<SkillUpgradeManager*> Instance;
    static constexpr const char* kSceneName = "SkillUpgrade";

    Ref<GameObject> SkillTreeBoard, detailSkillBoard, choiceBoard, yesButton, contentScollView;
    Ref<Text> detailSkillText, SkillHeader, coinText, skillPointText;
    /// The skill's name as a player reads it, and the line that says what a tap did (or why not).
    Ref<Text> skillNameText, noteText;
    std::vector<SkillDescribe> skillDescribe;

    Ref<SkillTreeController> skillTreeController;
    Ref<CharacterRecord> character;
    /// Row b holds the buttons of branch b, in node order.
    std::vector<std::vector<Ref<SkillButtonController>>> SkillButtonGroup;
    Vec2 originalPosBtn{-530, -60};
    SkillData skillDataCurrent;
    std::array<std::int32_t, 2> currentBranch{0, 0};
    bool isLoadText = false;
    Vec3 originPosChoice;
    bool IsShowChoice = false;
    std::int32_t fontSize = 16;
    Color colorCoinText = Color::White(), colorPointText = Color::White();
    /// How fast the choice board slides, in canvas units per second.
    float choiceSlideSpeed = 150;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// The back key steps back as the screen's controls do: the buy board first, then the way out.
    void Update() override;

    /// Builds all tree buttons from the tree.
    void set();
    /// A tree button was tapped: shows its node and acts on it.
    void ClickOnSkill(std::array<std::int32_t, 2> buttonID);
    /// The choice board's confirm control: buys the offered node.
    void UpgradeSkill();
    void CloseChoiceBoard();
    /// Asks for a rewarded video that rebuilds the buttons once watched.
    void VideoSkills();
    /// Back to the scene "Main".
    void ChangeScene();
    /// Writes the coin balance and "Skill points:" with the tree's points.
    void UpdateCoinSkillValue();

    /// The description's words, with every "*" replaced by the node's value; sets the heading.
    std::vector<std::string> SetStringText(const SkillData& skillData);
    /// The button of (branch, position), or nullptr.
    SkillButtonController* ButtonAt(int branch, int pos) const;

private:
    void SetCharacter();
    void ZiJiAddSkillBtn(std::vector<SkillData>& SkillBrach, int pointer, Vec2& originalPos, float originalY);
    void FitContent();
    void ShowUI(std::vector<SkillData>& skillData, int posInbranch);
    void UpdateSkillTree();
    void Save();
    std::vector<SkillData>* BranchOf(int b);
    std::int32_t Balance() const;

    Routine SetLater();
    Routine ShowSkillText(std::vector<std::string> words, std::uint32_t generation);
    Routine ShowChoiceBoard();
    Routine HideChoiceBoard();
    Routine Warning(Ref<Text> text, Color normal, float normalSize);

    RectTransform* ChoiceRect() const;
    static void SetChoiceX(RectTransform& rt, float x);

    std::uint32_t typingGeneration_ = 0;
    Ref<GameObject> model_;
    bool duplicate_ = false;
    float pointFontSize_ = 16;  // the skill-point counter's own size
    bool videoAsked_ = false;   // the next rebuild is the video's reward
};

}  // namespace vorna
