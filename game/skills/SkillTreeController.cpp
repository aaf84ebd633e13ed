/*
 * Keeps a character's skill tree, joins its design with the saved progress and turns the selected
 * nodes into live skills for a run. Start fills the branches from the design, and for the current
 * character it then loads or creates the record and, in the main scene, starts InitializeSkill.
 * The design gives the nodes, while stored_ keeps the saved levels, which also answer for nodes
 * the design does not have.
 */
#include "game/skills/SkillTreeController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Assert.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/TraceLog.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/player/CharacterRecord.h"
#include "game/player/CharacterSelection.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerProgress.h"
#include "game/player/ScoreManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillTreeBook.h"

namespace vorna {

void PlayerSkillTree::AddTo(GameObject& object) {
    object.AddComponent<SkillTreeController>();
}

namespace {

// The main scene is the one with a game manager: only there do the player and the skills live.
bool InMainScene() {
    return GameManager::Instance != nullptr;
}

// Called on both the load and the new-character path, so the score manager, where there is one,
// agrees with the player from the start.
void CopyBestsToScore(const PlayerController& player) {
    if (ScoreManager* score = ScoreManager::Instance) {
        score->HighDistance = player.BestDistance;
        score->HighStreak = player.BestStreak;
        score->HighExp = player.BestXP;
    }
}

}  // namespace

std::vector<SkillData>& SkillTreeController::Branch(int b) {
    VORNA_ASSERT(b >= 0 && b < kSkillBranchCount, "a skill tree has five branches");
    switch (b) {
        case 0:
            return SkillBrach0;
        case 1:
            return SkillBrach1;
        case 2:
            return SkillBrach2;
        case 3:
            return SkillBrach3;
        default:
            return SkillBrach4;
    }
}

// The cast only reaches the shared switch, which picks a member and changes nothing; the result is
// handed out as const again.
const std::vector<SkillData>& SkillTreeController::Branch(int b) const {
    return const_cast<SkillTreeController*>(this)->Branch(b);
}

void SkillTreeController::ApplyDesign(const SkillTreeDesign& design) {
    playerIcon = design.playerIcon;
    for (int b = 0; b < kSkillBranchCount; ++b) Branch(b) = design.branches[std::size_t(b)];
    // Tells Start that a design is already in place, so it does not look one up in the book.
    designed_ = true;
}

// The order matters: the design goes in before the record, because LoadInfo only sets flags on
// nodes that already exist, and the skills are built last from the resulting selection.
void SkillTreeController::Start() {
    if (InMainScene()) playerController = GameManager::Instance->playerController;
    if (!playerController) playerController = PlayerController::ins.Get();

    GameObject* model = gameObject()->parent();
    CharacterRecord* record = model ? model->GetComponent<CharacterRecord>() : nullptr;
    // Every model shows its design; a model whose data set branches of its own keeps them.
    if (!designed_ && record) {
        bool empty = true;
        // One branch with nodes is enough to keep the model's own data; the book is used only when
        // all of them are empty.
        for (int b = 0; b < kSkillBranchCount; ++b) empty = empty && Branch(b).empty();
        const SkillTreeBook* book = SkillTreeBook::Of(scene());
        if (empty && book)
            if (const SkillTreeDesign* design = book->Find(record->name)) ApplyDesign(*design);
    }
    // The tree of a character that is not the current one stays inert.
    if (!record || record->index != CharacterSelection::Current().CurrentIndex()) return;
    // While this is null, Save returns without writing and InitializeSkill builds nothing, which
    // is what keeps the other characters' trees inert.
    character = record;

    if (const auto stored = SaveLoadManager::LoadPlayer(record->name))
        LoadInfo(*stored);
    else
        CreateNewInfo();
    loaded_ = true;

    if (InMainScene()) StartRoutine(InitializeSkill());
}

int SkillTreeController::BranchSize(int branch) const {
    if (branch < 0 || branch >= kSkillBranchCount) return 0;
    // The longer of the two counts: with 3 designed nodes and 5 stored levels the size is 5, and
    // nodes 3 and 4 are answered from the stored levels. A branch out of range has size 0, so the
    // node checks below turn it down.
    return int(std::max(Branch(branch).size(), stored_[std::size_t(branch)].size()));
}

bool SkillTreeController::IsUnlocked(int branch, int node) const {
    if (node < 0 || node >= BranchSize(branch)) return false;
    const auto& nodes = Branch(branch);
    if (std::size_t(node) < nodes.size()) return nodes[std::size_t(node)].isUnlock;
    // A node past the design but below BranchSize must lie inside the stored levels, so the index
    // is in range. Levels read as 0 not bought, 1 bought, 2 bought and selected.
    return stored_[std::size_t(branch)][std::size_t(node)] >= 1;
}

bool SkillTreeController::IsSelected(int branch, int node) const {
    if (node < 0 || node >= BranchSize(branch)) return false;
    const auto& nodes = Branch(branch);
    // The record keeps "selected" only for a bought node.
    if (std::size_t(node) < nodes.size())
        return nodes[std::size_t(node)].isUnlock && nodes[std::size_t(node)].isSelected;
    return stored_[std::size_t(branch)][std::size_t(node)] >= 2;
}

void SkillTreeController::LoadInfo(const PlayerData& playerData) {
    // Kept by the tree itself, so the points are loaded even where there is no player to take the
    // other numbers.
    skillPoint_ = std::max(0, playerData.skillPoint);
    if (PlayerController* player = playerController.Get()) {
        // A record from outside may hold anything; keep numbers the game can work with.
        player->CurrentXP = std::max(0, playerData.currentXP);
        player->Level = std::max(1, playerData.level);
        player->BestDistance = playerData.bestDistance;
        player->BestStreak = playerData.bestStreak;
        player->BestXP = playerData.bestXP;
        CopyBestsToScore(*player);
    }
    for (int b = 0; b < kSkillBranchCount; ++b) {
        // The levels are kept as stored, since LoadSkillBranch drops those past the end of the
        // design.
        stored_[std::size_t(b)] = playerData.branches[std::size_t(b)];
        LoadSkillBranch(Branch(b), playerData.branches[std::size_t(b)]);
    }
}

void SkillTreeController::CreateNewInfo() {
    if (PlayerController* player = playerController.Get()) {
        player->CurrentXP = 0;
        player->Level = 1;
        player->BestDistance = 0;
        player->BestStreak = 0;
        player->BestXP = 0;
        CopyBestsToScore(*player);
    }
    for (int b = 0; b < kSkillBranchCount; ++b) {
        stored_[std::size_t(b)].clear();
        auto& nodes = Branch(b);
        if (nodes.empty()) continue;
        // Cleared just as LoadSkillBranch does it, so a new and a loaded tree agree on the first
        // node.
        nodes[0].preSkill = false;
        if (b < 2) {  // a new character starts with the first skill of branches 0 and 1
            nodes[0].isUnlock = true;
            nodes[0].isSelected = true;
            nodes[0].skillPoint = 0;
        }
    }
    // Saved at once, so the next Start finds a record. This depends on Start having set the
    // character first.
    Save();
}

void SkillTreeController::LoadSkillBranch(std::vector<SkillData>& skillBranch,
                                          const std::vector<std::int32_t>& branchPlayer) {
    if (skillBranch.empty()) return;
    skillBranch[0].preSkill = false;
    // A design may have its first node selected already. Left so, it would stand beside the stored
    // choice, and InitializeSkill takes the first selected node it meets.
    skillBranch[0].isSelected = false;
    const std::size_t n = std::min(skillBranch.size(), branchPlayer.size());
    // Flags are only raised here: levels {1, 2} leave node 0 bought but not selected and node 1
    // both. Nodes past the end of the record keep the flags of the design.
    for (std::size_t i = 0; i < n; ++i) {
        if (branchPlayer[i] >= 1) skillBranch[i].isUnlock = true;
        if (branchPlayer[i] >= 2) skillBranch[i].isSelected = true;
    }
}

void SkillTreeController::Save() {
    const CharacterRecord* record = character.Get();
    if (!record) return;
    if (PlayerController* player = playerController.Get()) {
        PlayerProgress progress(*player);
        SaveLoadManager::SavePlayer(&progress, *this, record->name);
    } else {
        // With no player there is no progress to hand over, so only the tree is passed.
        SaveLoadManager::SavePlayer(nullptr, *this, record->name);
    }
}

// Works in two halves around the wait for play: first one skill object is made for each branch
// with a selected node, then these are woken, given their values and announced to the listeners.
Routine SkillTreeController::InitializeSkill() {
    co_await Wait::Seconds(0.05f);
    // The run's skills are built now, before play, under a sleeping holder: building allocates,
    // and a frame of play must not. Play wakes them as if they were made then.
    const CharacterRecord* record = character.Get();
    if (!record || record->index != CharacterSelection::Current().CurrentIndex()) co_return;
    GameObject* holder = scene().CreateObject("SkillsToCome");
    holder->SetActive(false);
    // Held as a Ref because the wait below has no set length and the holder may be gone when it
    // ends.
    const Ref<GameObject> holderRef = holder;
    std::array<std::pair<Ref<GameObject>, SkillData>, kSkillBranchCount> prepared{};
    ObjectPool* pool = ObjectPool::Instance;
    for (int b = 0; b < kSkillBranchCount; ++b) {
        const auto& nodes = Branch(b);
        // One skill per branch at most: the first selected node wins, and a branch without one is
        // passed over.
        const auto it =
            std::find_if(nodes.begin(), nodes.end(), [](const SkillData& d) { return d.isSelected; });
        if (it == nodes.end()) continue;
        // A copy, so the value and sprite given out after the wait belong to the same node as the
        // object, even if the branch changes meanwhile.
        prepared[std::size_t(b)].second = *it;
        const std::string name(SkillNameText(it->skill));
        if (GameObject* made = pool ? pool->CreateFromTemplate(name, holder) : nullptr)
            prepared[std::size_t(b)].first = made;
        else
            Log::Warning("no skill template \"" + name + "\"");
    }
    // Each branch adds one entry at most, so this room is enough for the additions made once play
    // has begun.
    created_.reserve(kSkillBranchCount);

    while (!GameManager::Instance || GameManager::Instance->GameState() != GameState::Playing)
        co_await Wait::Frame();
    // Looked up again because the record or the current character may have changed during the
    // wait; in that case the prepared skills are not woken.
    record = character.Get();
    if (!record || record->index != CharacterSelection::Current().CurrentIndex()) {
        if (GameObject* h = holderRef.Get()) scene().Destroy(h);
        co_return;
    }

    if (AddPlayerIcon.HasSubscribers()) AddPlayerIcon.Raise(playerIcon);
    for (int b = 0; b < kSkillBranchCount; ++b) {
        GameObject* made = prepared[std::size_t(b)].first.Get();
        if (!made) continue;
        const SkillData& node = prepared[std::size_t(b)].second;
        const std::string_view name = SkillNameText(node.skill);
        made->SetParent(nullptr, false);  // awake from here on, as a new copy would be
        SkillController* skill = made->GetComponent<SkillController>();
        if (!skill) {
            Log::Warning("skill template \"" + std::string(name) + "\" has no skill");
            continue;
        }
        // Set after the waking, so it replaces a value the skill gave itself in OnEnable, as the
        // hunt does. A passive reads it later, once the delay in DelayLoad is over.
        skill->SetSkillValue(node.skillValue);
        skill->SetSkillIcon(node.skillSprite);
        created_.emplace_back(skill);
        if (TraceLog::Enabled())
            TraceLog::Emit("skill", {{"skill", name}, {"branch", b}, {"value", node.skillValue}});
        // The number tells the listener which kind of skill the picture belongs to: 0 for Launch,
        // 1 for Ultimate. Other types raise nothing.
        if (skill->skillType == SkillType::Launch && AddImgSkill.HasSubscribers())
            AddImgSkill.Raise(node.skillSprite, 0);
        if (skill->skillType == SkillType::Ultimate && AddImgSkill.HasSubscribers())
            AddImgSkill.Raise(node.skillSprite, 1);
    }
    if (GameObject* h = holderRef.Get()) scene().Destroy(h);
}

}  // namespace vorna
