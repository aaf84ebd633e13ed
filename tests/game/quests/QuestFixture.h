#pragma once
// The shipped main scene for the quests: a fixed device clock, the quest templates a test chooses
// (drawn from the game's stream), and helpers to accept, play and die.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TraceLog.h"
#include "game/flow/GameManager.h"
#include "game/player/CoinManager.h"
#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"
#include "game/quests/CollectQuestController.h"
#include "game/quests/KillQuestController.h"
#include "game/quests/NoneKillQuestController.h"
#include "game/quests/OverQuestController.h"
#include "game/quests/QuestManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/ui/UIManager.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {

// 2026-12-23 12:00:00 UTC.
inline constexpr std::int64_t kQuestNoon = 1798027200000;
inline constexpr std::int64_t kHour = 3600000;

// A template of one quest kind with its settings.
template <class T>
Prefab QuestTemplate(const std::string& name, std::function<void(T&)> setup = {}) {
    return Prefab{name, [setup](GameObject& o) {
                      T* q = o.AddComponent<T>();
                      if (setup) setup(*q);
                  }};
}

// Reads the quest file without a manager.
struct QuestFileProbe : QuestSaveTarget {
    QuestData data;
    QuestData BuildQuestData() const override { return data; }
    void ApplyQuestData(const QuestData& d) override { data = d; }
};

class QuestFixture : public ShippedSceneFixture {
protected:
    QuestFixture() : ShippedSceneFixture(false) {}
    /// The quest templates the scene's manager draws from: by default one kill quest, so a
    /// test knows what is drawn; a test may pick its own.
    std::vector<Prefab> templates;

    void SetUp() override {
        ShippedSceneFixture::SetUp();
        clock.nowUnixMillis = kQuestNoon;
        clock.offsetMinutes = 60;
        clockFound_ = DeviceClock::Set(&clock);
        TraceLog::CaptureInto(&trace);
        templates = {QuestTemplate<KillQuestController>("KillQuest")};
    }
    void TearDown() override {
        TraceLog::CaptureInto(nullptr);
        ShippedSceneFixture::TearDown();
        DeviceClock::Set(clockFound_);
    }

    /// Builds the shipped scene with the chosen templates in its quest manager and runs its first
    /// frames (the manager draws or loads its quest as it starts).
    void Load(std::vector<Prefab> questTemplates = {}) {
        if (!questTemplates.empty()) templates = std::move(questTemplates);
        Reload();
    }
    /// The same scene again, as a restart does (the quest file is read afresh).
    void Reload() {
        scene->LoadSceneNow("Main");
        ASSERT_NE(QuestManager::Instance, nullptr);
        QuestManager::Instance->questTemplates = templates;  // read as the manager starts
        StepFrames(2);
        NoDrain();
    }

    QuestManager& quests() const { return *QuestManager::Instance; }
    QuestController* Copy() const { return quests().CurrentQuest(); }

    /// Accepts the drawn quest and starts a run; the copy counts from then on.
    void AcceptAndPlay() {
        ASSERT_TRUE(quests().AcceptQuest());
        gm().StartGame();
        StepSeconds(0.2f);
        ASSERT_NE(Copy(), nullptr);
        ASSERT_TRUE(Copy()->isActiveAndEnabled()) << "an accepted quest counts during the run";
    }

    FixedDeviceClock clock;
    const DeviceClock* clockFound_ = nullptr;  // put back when the test ends
    std::string trace;
};

}  // namespace vorna
