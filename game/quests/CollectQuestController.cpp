/*
 * Counts picked-up power-ups that pass the kind and map filters, and completes the quest when the
 * count its mode reads reaches the target.
 */
#include "game/quests/CollectQuestController.h"

#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/player/PlayerController.h"

namespace vorna {

void CollectQuestController::Activate() {
    Listen(PlayerController::CollectItem, [this](PowerUp type) { UpdateMission(type); });
}

void CollectQuestController::UpdateMission(PowerUp type) {
    if (powerUpType != PowerUp::None && powerUpType != type) return;
    if (place != MapName::None) {
        const MapController* map =
            GameManager::Instance ? GameManager::Instance->CurrentMapController() : nullptr;
        // With a place set, a pickup counts for nothing while no map is known.
        if (!map || map->mapName != place) return;
    }
    std::int32_t progress = 0;
    if (require == Require::All) {
        CurrentProcess = Sum(CurrentProcess, 1);
        // In mode All the manager's stored count is raised with each pickup and decides
        // completion; CurrentProcess only follows this copy's own share.
        progress = StoredProgress() = Sum(StoredProgress(), 1);
    } else {
        progress = CurrentProcess = Sum(CurrentProcess, 1);
    }
    TraceProgress(progress);
    if (progress >= QuestValue) Complete();
}

void CollectQuestController::RaiseComplete() {
    if (CollectQuestComplete.HasSubscribers()) CollectQuestComplete.Raise();
}

}  // namespace vorna
