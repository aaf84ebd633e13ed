/*
 * Counts kills of the wanted kind, reported by the player's KillEnemy event, and completes the
 * quest when the number for its mode reaches the target.
 */
#include "game/quests/KillQuestController.h"

#include "game/player/PlayerController.h"

namespace vorna {

void KillQuestController::Activate() {
    Listen(PlayerController::KillEnemy,
           [this](TypeEnemy type, std::int32_t xp, std::int32_t stack) { UpdateMission(type, xp, stack); });
}

void KillQuestController::UpdateMission(TypeEnemy type, std::int32_t /*currentXP*/, std::int32_t stack) {
    if (typeEnemy != TypeEnemy::None && typeEnemy != type) return;
    std::int32_t progress = 0;
    switch (require) {
        case Require::All:
            CurrentProcess = Sum(CurrentProcess, 1);
            // The assignment goes through the reference into the manager's stored progress, so
            // earlier runs count toward the target.
            progress = StoredProgress() = Sum(StoredProgress(), 1);
            break;
        case Require::Turn:
            progress = CurrentProcess = Sum(CurrentProcess, 1);
            break;
        // With a count of 3, a kill at stack 6 gives 0 and the next one at stack 2 gives 1; a
        // stack of exactly 5 still adds.
        case Require::Streak:
            // A kill after a long walk (more than five steps) starts the streak again.
            CurrentProcess = stack > 5 ? 0 : Sum(CurrentProcess, 1);
            progress = CurrentProcess;
            break;
    }
    TraceProgress(progress);
    if (progress >= QuestValue) Complete();
}

void KillQuestController::RaiseComplete() {
    if (KillQuestComplete.HasSubscribers()) KillQuestComplete.Raise();
}

}  // namespace vorna
