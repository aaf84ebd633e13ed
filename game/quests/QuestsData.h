#pragma once
#include <vector>

#include "game/core/ObjectDescription.h"
#include "game/quests/QuestDescribe.h"

namespace vorna {

// The quest section of the scene data: the quest templates (each with one quest-kind
// component) and the words of the four sentences.
struct QuestsData {
    std::vector<ObjectDescription> templates;
    KillQuestDescribe killQuestDescribe;
    NonKillQuestDescribe nonKillQuestDescribe;
    CollectQuestDescribe collectQuestDescribe;
    OverQuestDescribe overQuestDescribe;
};

}  // namespace vorna
