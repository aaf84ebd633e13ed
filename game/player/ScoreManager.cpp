/*
 * Keeps the totals of the current run next to their bests. A gain goes into the total first, and
 * the best follows only when the total passes it, which also sets the matching new-best flag. The
 * resets clear a total and its flag but leave the best alone, so the next run is measured against
 * it.
 */
#include "game/player/ScoreManager.h"

#include "game/core/TraceLog.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Scene.h"

namespace vorna {

void ScoreManager::Awake() {
    if (Instance && Instance != this) {
        // A later scene brought a second keeper: the first one stays.
        scene().Destroy(gameObject());
        // Leaving here keeps the second copy out of Instance; its later OnDestroy() then finds
        // another keeper there and clears nothing.
        return;
    }
    Instance = this;
    scene().DontDestroyOnLoad(gameObject()->root());
}

void ScoreManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ScoreManager::ResetStreak() {
    Streak = 0;
    IsNewHighStr = false;
}

void ScoreManager::ResetExperience() {
    Exp = 0;
    IsNewHighExp = false;
}

void ScoreManager::ResetDistance() {
    Distance = 0;
    IsNewHighDis = false;
}

void ScoreManager::AddStreak(int value) {
    Streak += value;
    // Reaching the best is not beating it: with a best of 5, a streak of 5 sets no flag and 6
    // does.
    if (Streak > HighStreak) {
        HighStreak = Streak;
        IsNewHighStr = true;
    }
}

void ScoreManager::AddExp(int value) {
    Exp = Mathf::SaturatingAdd(Exp, value);
    if (Exp > HighExp) {
        HighExp = Exp;
        IsNewHighExp = true;
    }
}

void ScoreManager::UpdateDistance(int distance) {
    // Compared before the store, or the two would always match. Only the trace depends on it;
    // subscribers hear repeated distances too.
    const bool changed = distance != Distance;
    Distance = distance;
    if (UpdateDistanceEvent.HasSubscribers()) UpdateDistanceEvent.Raise(distance);
    UpdateHighDistance(distance);
    if (changed && TraceLog::Enabled())
        TraceLog::Emit("distance", {{"distance", Distance}, {"best", HighDistance}});
}

void ScoreManager::UpdateHighDistance(int distance) {
    if (distance > HighDistance) {
        HighDistance = distance;
        IsNewHighDis = true;
    }
}

ScoreManager& ScoreManager::Ensure(Scene& scene) {
    if (Instance) return *Instance;
    return *scene.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
}

}  // namespace vorna
