#include "game/quests/OverQuestController.h"

#include <algorithm>

#include "game/player/PlayerController.h"

namespace vorna {

std::string_view TypeOverName(TypeOver t) {
    return t == TypeOver::Distance ? "Distance" : "XP";
}

std::optional<TypeOver> ParseTypeOver(std::string_view name) {
    if (name == "XP") return TypeOver::XP;
    if (name == "Distance") return TypeOver::Distance;
    return std::nullopt;
}

void OverQuestController::Activate() {
    if (typeOver == TypeOver::XP) {
        Listen(PlayerController::KillEnemy, [this](TypeEnemy type, std::int32_t xp, std::int32_t stack) {
            UpdateXPQuest(type, xp, stack);
        });
    } else {
        CurrentProcess = 0;
        StartRoutine(WatchDistance());
    }
}

void OverQuestController::UpdateXPQuest(TypeEnemy, std::int32_t xp, std::int32_t) {
    std::int32_t progress = 0;
    if (require == Require::All) {
        CurrentProcess = Sum(CurrentProcess, xp);
        progress = StoredProgress() = Sum(StoredProgress(), xp);
    } else {
        progress = CurrentProcess = Sum(CurrentProcess, xp);
    }
    TraceProgress(progress);
    if (progress >= QuestValue) Complete();
}

Routine OverQuestController::WatchDistance() {
    co_await Wait::Seconds(0.05f);
    for (;;) {
        // The furthest row of the run, so that no row counts twice: not after a back hop, nor
        // after a death or a revive, when the stored progress already holds this run's rows.
        CurrentProcess = std::max(CurrentProcess, RunDistance());
        const std::int32_t progress = Progress();
        TraceProgress(progress);
        if (progress >= QuestValue) {
            Complete();
            co_return;
        }
        co_await Wait::Frame();
    }
}

std::int32_t OverQuestController::Progress() const {
    if (typeOver == TypeOver::XP) return QuestController::Progress();
    // A death may come in the frame a row is reached, before the routine has read it.
    const std::int32_t rows = isActiveAndEnabled() ? std::max(CurrentProcess, RunDistance()) : CurrentProcess;
    return Sum(EarlierRuns(), rows);
}

void OverQuestController::RaiseComplete() {
    if (OverQuestComplete.HasSubscribers()) OverQuestComplete.Raise();
}

}  // namespace vorna
