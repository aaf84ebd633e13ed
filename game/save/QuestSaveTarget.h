#pragma once
#include "game/save/QuestData.h"

namespace vorna {

// The quest manager as the quest file sees it. BuildQuestData fills every field from the
// manager (questName from currentQuestName, currentValue from currentQuestIndex, ...);
// ApplyQuestData sets them back (currentQuestName, currentTypeQuest, timeStart,
// IsQuestComplete, IsNewQuest, IsQuestEnable, currentQuestIndex and the four counts).
class QuestSaveTarget {
public:
    virtual ~QuestSaveTarget() = default;
    virtual QuestData BuildQuestData() const = 0;
    virtual void ApplyQuestData(const QuestData& data) = 0;
};

}  // namespace vorna
