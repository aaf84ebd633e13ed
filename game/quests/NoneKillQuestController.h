#pragma once
#include "engine/Event.h"
#include "engine/WorldEvent.h"
#include "game/core/TypeEnemy.h"
#include "game/quests/QuestController.h"

namespace vorna {

// Cover a distance without killing: the first kill stops the count for the rest of the run. The
// rows covered before it count; in mode All they add to those of the earlier runs.
class NoneKillQuestController : public QuestController {
public:
    static inline WorldEvent<> NonKillQuestComplete;
    bool stopQuest = false;

    TypeQuest Kind() const override { return TypeQuest::NoneKill; }
    void Update() override;
    std::int32_t Progress() const override;
    /// Any kill stops the quest for this run.
    void ResetValue(TypeEnemy typeEnemy, std::int32_t xp, std::int32_t stack);

protected:
    void Activate() override;
    void RaiseComplete() override;
};

}  // namespace vorna
