/*
 * Counts kills and keeps the highest streak seen from kill events, then on game over joins them
 * with the score, level, quests, character and assist state into one Run for the current service.
 * Start initializes that service first, because Report sends nothing to one that is not
 * initialized. The titles it returns stay readable until the next report.
 */
#include "game/services/GameServicesReporter.h"

#include <algorithm>

#include "engine/DeviceClock.h"
#include "engine/Saturating.h"
#include "game/core/AssistOptions.h"
#include "game/daily/DailyRun.h"
#include "game/flow/GameManager.h"
#include "game/player/CharacterSelection.h"
#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"
#include "game/quests/QuestManager.h"
#include "game/save/DateTime.h"
#include "game/services/GameServices.h"

namespace vorna {

void GameServicesReporter::Awake() {
    Instance = this;
}

void GameServicesReporter::OnDestroy() {
    // A reporter clears the slot only while it holds that reporter, so destroying an older one
    // after a newer one awoke leaves the newer in place.
    if (Instance == this) Instance = nullptr;
}

void GameServicesReporter::Start() {
    GameServices& services = GameServices::Current();
    if (!services.Initialized()) services.Initialize();
}

void GameServicesReporter::OnEnable() {
    Listen(PlayerController::KillEnemy, [this](TypeEnemy, std::int32_t, std::int32_t) {
        kills_ = Saturating::Increment(kills_);
        // Sampled at each kill so a later drop does not lose the peak; Report compares once more
        // with the final streak. Samples of 3, 7 and 2 with a final 4 report 7.
        if (const ScoreManager* s = ScoreManager::Instance) bestStreak_ = std::max(bestStreak_, s->Streak);
    });
    Listen(GameManager::GameStateChanged, [this](GameState now, GameState) {
        if (now == GameState::GameOver) Report();
    });
}

void GameServicesReporter::Report() {
    GameServices& services = GameServices::Current();
    // Cleared before the early return, so a daily run does not leave the titles of an earlier run
    // behind.
    lastUnlocked_.clear();
    // A daily run is played on a blank profile: its result goes on the day's board, kept apart.
    if (!services.Initialized() || DailyRun::Active()) return;
    GameServices::Run run;
    if (const ScoreManager* s = ScoreManager::Instance) {
        run.distance = s->Distance;
        run.experience = s->Exp;
        run.streak = std::max(bestStreak_, s->Streak);
    }
    run.kills = kills_;
    if (const PlayerController* p = PlayerController::ins) run.level = p->Level;
    if (const QuestManager* q = QuestManager::Instance)
        run.questsDone = Saturating::Add(Saturating::Add(q->CountKillQuest, q->CountNoneKillQuest),
                                         Saturating::Add(q->CountCollectQuest, q->CountOverQuest));
    const CharacterSelection& carousel = CharacterSelection::Current();
    run.character = carousel.Name(carousel.CurrentIndex());
    run.dateMillis = DateTime::KnownNowMillis(DeviceClock::Current()).value_or(0);  // 0: the date is unknown
    const AssistOptions& assist = AssistOptions::Current();
    run.assisted = assist.AnyOn();
    run.assists = assist.Describe();
    lastUnlocked_ = services.ReportRun(run);
}

}  // namespace vorna
