#pragma once
#include "game/core/TypeQuest.h"
#include "game/save/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vorna {

// The quest file's record: the current quest, its timer, its flags and the completed counts.
struct QuestData {
    std::optional<std::string> questName;  // the quest template's name; none is stored as null
    TypeQuest typeQuest = TypeQuest::Kill;
    DateTime timeStart;             // when the quest was drawn, then when it was accepted
    bool isComplete = false;        // completed, reward not yet taken
    bool isNew = false;             // drawn, not yet accepted
    bool isQuestEnable = false;     // accepted and tracked
    std::int32_t currentValue = 0;  // stored progress
    std::int32_t countKill = 0;
    std::int32_t countNoneKill = 0;
    std::int32_t countCollect = 0;
    std::int32_t countOver = 0;

    friend bool operator==(const QuestData&, const QuestData&) = default;
};

}  // namespace vorna
