#include "game/quests/OverQuestController.h"

#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"

namespace vorna {

std::string_view TypeOverName(TypeOver t) { return t == TypeOver::Distance ? "Distance" : "XP"; }

std::optional<TypeOver> ParseTypeOver(std::string_view name) {
    if (name == "XP") return TypeOver::XP;
    if (name == "Distance") return TypeOver::Distance;
    return std::nullopt;
}

void OverQuestController::Activate() {
    distanceRead_ = false;
    if (typeOver == TypeOver::XP)
        Listen(PlayerController::KillEnemy,
               [this](TypeEnemy type, std::int32_t xp, std::int32_t stack) { UpdateXPQuest(type, xp, stack); });
    else
        StartRoutine(WatchDistance());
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
        if (ScoreManager* s = ScoreManager::Instance) CurrentProcess = s->Distance;
        distanceRead_ = true;
        const std::int32_t progress =
            require == Require::All ? Sum(StoredProgress(), CurrentProcess) : CurrentProcess;
        TraceProgress(progress);
        if (progress >= QuestValue) {
            Complete();
            co_return;
        }
        co_await Wait::Frame();
    }
}

std::int32_t OverQuestController::ProgressToStore() const {
    // In mode All the distance of this run adds to the distance stored by the earlier runs, the
    // sum the completion test reads; storing the run's distance alone would drop the others.
    if (typeOver == TypeOver::Distance && require == Require::All && isActiveAndEnabled() && distanceRead_)
        return Sum(StoredProgress(), CurrentProcess);
    return CurrentProcess;
}

void OverQuestController::RaiseComplete() {
    if (OverQuestComplete.HasSubscribers()) OverQuestComplete.Raise();
}

}  // namespace vorna
