#include "game/quests/NoneKillQuestController.h"

#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"

namespace vorna {

void NoneKillQuestController::Activate() {
    stopQuest = false;
    Listen(PlayerController::KillEnemy,
           [this](TypeEnemy type, std::int32_t xp, std::int32_t stack) { ResetValue(type, xp, stack); });
    Listen(PlayerController::PlayerDied, [this] { UpdateNoneKillQuestAll(); });
}

void NoneKillQuestController::ResetValue(TypeEnemy, std::int32_t, std::int32_t) { stopQuest = true; }

void NoneKillQuestController::Update() {
    if (stopQuest) return;
    if (ScoreManager* s = ScoreManager::Instance) CurrentProcess = s->Distance;
    if (require == Require::All) return;  // counted at the death that ends the run
    TraceProgress(CurrentProcess);
    if (CurrentProcess >= QuestValue) Complete();
}

void NoneKillQuestController::UpdateNoneKillQuestAll() {
    if (stopQuest) return;
    // The manager's own death handler ran first and stored this run's distance already.
    StoredProgress() = Sum(StoredProgress(), CurrentProcess);
    TraceProgress(StoredProgress());
    if (StoredProgress() >= QuestValue) Complete();
}

void NoneKillQuestController::RaiseComplete() {
    if (NonKillQuestComplete.HasSubscribers()) NonKillQuestComplete.Raise();
}

}  // namespace vorna
