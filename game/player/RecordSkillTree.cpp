/*
 * Copies a character's stored record, or a fresh one at level 1, into the player and the score
 * keeper when the model starts. Level and experience are raised to their minimum before anything
 * receives them. From then on the skill points and branch states are kept here and answered
 * through the query methods.
 */
#include "game/player/RecordSkillTree.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/player/CharacterRecord.h"
#include "game/player/CharacterSelection.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerProgress.h"
#include "game/player/ScoreManager.h"
#include "game/save/SaveLoadManager.h"

namespace vorna {

void RecordSkillTree::Start() {
    GameObject* model = gameObject()->parent();
    const CharacterRecord* record = model ? model->GetComponent<CharacterRecord>() : nullptr;
    // A model without a record, or one that is not the selected character, leaves the player
    // untouched and loaded_ false.
    if (!record || record->index != CharacterSelection::Current().CurrentIndex()) return;

    PlayerController* player = PlayerController::ins;
    const auto stored = SaveLoadManager::LoadPlayer(record->name);
    if (stored) {
        data_ = *stored;
    } else {
        data_ = PlayerData{};
        data_.level = 1;
    }
    // A record from outside may hold anything; keep the numbers the game can work with.
    data_.level = std::max(1, data_.level);
    data_.currentXP = std::max(0, data_.currentXP);
    loaded_ = true;

    if (player) {
        player->Level = data_.level;
        player->CurrentXP = data_.currentXP;
        player->BestDistance = data_.bestDistance;
        player->BestXP = data_.bestXP;
        player->BestStreak = data_.bestStreak;
    }
    if (ScoreManager* score = ScoreManager::Instance) {
        score->HighDistance = data_.bestDistance;
        score->HighExp = data_.bestXP;
        score->HighStreak = data_.bestStreak;
    }
    // This comes after the player has been filled, since PlayerProgress reads the level and bests
    // from it.
    if (!stored) {  // a new character gets its record at once
        if (player) {
            PlayerProgress progress(*player);
            SaveLoadManager::SavePlayer(&progress, *this, record->name);
        } else {
            SaveLoadManager::SavePlayer(nullptr, *this, record->name);
        }
    }
}

int RecordSkillTree::BranchSize(int branch) const {
    if (branch < 0 || branch >= PlayerData::kBranchCount) return 0;
    return int(data_.branches[std::size_t(branch)].size());
}

// A node state of 1 means unlocked and 2 selected, so a selected node counts as unlocked too.
// BranchSize gives 0 for a bad branch, which rejects the node as well.
bool RecordSkillTree::IsUnlocked(int branch, int node) const {
    if (node < 0 || node >= BranchSize(branch)) return false;
    return data_.branches[std::size_t(branch)][std::size_t(node)] >= 1;
}

bool RecordSkillTree::IsSelected(int branch, int node) const {
    if (node < 0 || node >= BranchSize(branch)) return false;
    return data_.branches[std::size_t(branch)][std::size_t(node)] == 2;
}

}  // namespace vorna
