#pragma once
#include "engine/Event.h"
#include "engine/WorldEvent.h"
#include "game/core/TypeEnemy.h"
#include "game/quests/QuestController.h"

namespace vorna {

// Kill a number of enemies (of one kind, or of any kind with None).
class KillQuestController : public QuestController {
public:
    static inline WorldEvent<> KillQuestComplete;
    TypeEnemy typeEnemy = TypeEnemy::Melee;

    TypeQuest Kind() const override { return TypeQuest::Kill; }
    /// A kill: its enemy kind, the experience it paid (unused) and the step count at the kill.
    void UpdateMission(TypeEnemy type, std::int32_t currentXP, std::int32_t stack);

protected:
    void Activate() override;
    void RaiseComplete() override;
};

}  // namespace vorna
