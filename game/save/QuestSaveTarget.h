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
    /// The same record written over `out`; a manager that saves often reuses the room of `out`.
    virtual void FillQuestData(QuestData& out) const { out = BuildQuestData(); }
    virtual void ApplyQuestData(const QuestData& data) = 0;
};

}  // namespace vorna
