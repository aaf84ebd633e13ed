#include "game/quests/NoneKillQuestController.h"

#include <algorithm>

#include "game/player/PlayerController.h"

namespace vorna {

void NoneKillQuestController::Activate() {
    stopQuest = false;
    CurrentProcess = 0;
    Listen(PlayerController::KillEnemy,
           [this](TypeEnemy type, std::int32_t xp, std::int32_t stack) { ResetValue(type, xp, stack); });
}

void NoneKillQuestController::ResetValue(TypeEnemy, std::int32_t, std::int32_t) {
    stopQuest = true;
}

void NoneKillQuestController::Update() {
    if (stopQuest) return;
    // The furthest row of the run: a back hop and the hop forward again cover no new row.
    CurrentProcess = std::max(CurrentProcess, RunDistance());
    const std::int32_t progress = Progress();
    TraceProgress(progress);
    if (progress >= QuestValue) Complete();
}

std::int32_t NoneKillQuestController::Progress() const {
    // A death may come in the frame a row is reached, before this frame's Update has read it.
    const std::int32_t rows =
        isActiveAndEnabled() && !stopQuest ? std::max(CurrentProcess, RunDistance()) : CurrentProcess;
    return Sum(EarlierRuns(), rows);
}

void NoneKillQuestController::RaiseComplete() {
    if (NonKillQuestComplete.HasSubscribers()) NonKillQuestComplete.Raise();
}

}  // namespace vorna
