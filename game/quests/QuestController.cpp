/*
 * Holds what the quest kinds share: working out the target on activation, reading and storing
 * progress, and finishing. Waking a copy runs OnEnable(), which takes over the stored progress,
 * sets the target and then calls the kind's Activate(). The kind counts from there and calls
 * Complete() once the target is reached. Stored progress lives in the QuestManager, so it outlasts
 * the copy.
 */
#include "game/quests/QuestController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/core/TraceLog.h"
#include "game/player/ScoreManager.h"
#include "game/quests/QuestManager.h"

namespace vorna {

std::string_view RequireName(Require r) {
    switch (r) {
        case Require::All:
            return "All";
        case Require::Turn:
            return "Turn";
        case Require::Streak:
            return "Streak";
    }
    return "All";
}

std::optional<Require> ParseRequire(std::string_view name) {
    if (name == "All") return Require::All;
    if (name == "Turn") return Require::Turn;
    if (name == "Streak") return Require::Streak;
    return std::nullopt;
}

std::int32_t QuestController::Sum(std::int32_t a, std::int32_t b) {
    // Added in 64 bits first, so the clamp sees the true sum: INT32_MAX plus 1 stays INT32_MAX.
    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(a) + b, INT32_MIN, INT32_MAX));
}

std::int32_t QuestController::RunDistance() {
    return ScoreManager::Instance ? ScoreManager::Instance->Distance : 0;
}

std::int32_t& QuestController::StoredProgress() {
    static std::int32_t scratch = 0;  // a copy with no manager around (tools, tests of one kind)
    return QuestManager::Instance ? QuestManager::Instance->currentQuestIndex : scratch;
}

void QuestController::OnEnable() {
    // Only mode All goes on from the stored progress; a quest of one run starts every run at 0.
    earlierRuns_ = require == Require::All ? StoredProgress() : 0;
    if (TakesStoredProgress()) CurrentProcess = earlierRuns_;
    typeQuest = Kind();
    const std::int64_t done = QuestManager::Instance ? QuestManager::Instance->CompletedCount(Kind()) : 0;
    // A quest file can hold any count; the target saturates instead of wrapping.
    const std::int64_t target = std::int64_t(startValue) + std::int64_t(upIndex) * done;
    // With startValue 10, upIndex 5 and three quests of the kind completed, the target is 25.
    QuestValue = std::int32_t(std::clamp<std::int64_t>(target, INT32_MIN, INT32_MAX));
    // No count starts at -1, so a first progress of 0 is traced as well.
    tracedProgress_ = -1;
    Activate();
}

std::int32_t QuestController::Progress() const {
    return require == Require::All ? StoredProgress() : CurrentProcess;
}

void QuestController::Complete() {
    // Both counts are cleared before the event because the manager saves the quest while handling
    // it; the other way round, the finished progress would be written to the file.
    CurrentProcess = 0;
    StoredProgress() = 0;
    RaiseComplete();
    if (QuestManager* m = QuestManager::Instance)
        m->PoolObject(gameObject());
    else
        gameObject()->SetActive(false);
}

void QuestController::TraceProgress(std::int32_t progress) {
    if (progress == tracedProgress_) return;
    tracedProgress_ = progress;
    if (!TraceLog::Enabled()) return;
    TraceLog::Emit("quest", {{"action", "progress"},
                             {"quest", gameObject()->name},
                             {"kind", TypeQuestName(Kind())},
                             {"require", RequireName(require)},
                             {"progress", progress},
                             {"target", QuestValue}});
}

}  // namespace vorna
