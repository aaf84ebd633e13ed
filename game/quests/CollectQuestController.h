#pragma once
#include "engine/Event.h"
#include "engine/WorldEvent.h"
#include "game/core/PoolTypeNames.h"
#include "game/quests/QuestController.h"

namespace vorna {

// Pick up a number of power-ups (of one kind or any with None), on one map or any with None.
class CollectQuestController : public QuestController {
public:
    static inline WorldEvent<> CollectQuestComplete;
    PowerUp powerUpType = PowerUp::None;
    MapName place = MapName::Forest;

    TypeQuest Kind() const override { return TypeQuest::Collect; }
    /// A power-up was picked up.
    void UpdateMission(PowerUp type);

protected:
    void Activate() override;
    bool TakesStoredProgress() const override { return false; }
    void RaiseComplete() override;
};

}  // namespace vorna
