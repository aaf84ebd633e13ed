#pragma once
// The screens' small main scene with a quest manager on top: a fixed device clock, the quest
// templates a test chooses (drawn from the game's stream), and helpers to accept, play and die.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/DeviceClock.h"
#include "game/core/TraceLog.h"
#include "game/quests/CollectQuestController.h"
#include "game/quests/KillQuestController.h"
#include "game/quests/NoneKillQuestController.h"
#include "game/quests/OverQuestController.h"
#include "game/quests/QuestManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/ui/ScreensFixture.h"

namespace vorna {

inline constexpr const char* kQuestTestScene = "QuestTestMain";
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

class QuestFixture : public SceneFixture {
protected:
    static inline std::vector<Prefab> templates;

    void SetUp() override {
        SceneFixture::SetUp();
        clock.nowUnixMillis = kQuestNoon;
        clock.offsetMinutes = 60;
        clockFound_ = DeviceClock::Set(&clock);
        TraceLog::CaptureInto(&trace);
        templates = {QuestTemplate<KillQuestController>("KillQuest")};
        Scene::RegisterBuilder(kQuestTestScene, [](Scene& s) {
            UiTestScene::Build(s);
            auto* m = s.CreateObject("QuestManager")->AddComponent<QuestManager>();
            m->questTemplates = templates;
            m->killQuestDescribe = {"Defeat", "a streak of", "enemies", "in one run"};
            m->nonKillQuestDescribe = {"Hop", " rows without a fight", "in one run"};
            m->collectQuestDescribe = {"Collect", "power-ups", "anywhere", "in one run"};
            m->overQuestDescribe = {"Gather", "experience", "rows", "in one run"};
        });
    }
    void TearDown() override {
        TraceLog::CaptureInto(nullptr);
        SceneFixture::TearDown();
        DeviceClock::Set(clockFound_);
    }

    /// Builds the scene and runs its first frames (the manager draws or loads its quest).
    void Load(std::vector<Prefab> questTemplates = {}) {
        if (!questTemplates.empty()) templates = std::move(questTemplates);
        scene->LoadSceneNow(kQuestTestScene);
        StepFrames(2);
    }
    /// The same scene again, as a restart does (the quest file is read afresh).
    void Reload() {
        scene->LoadSceneNow(kQuestTestScene);
        StepFrames(2);
    }

    QuestManager& quests() const { return *QuestManager::Instance; }
    UIManager& ui() const { return *UIManager::Instance; }
    GameManager& gm() const { return *GameManager::Instance; }
    QuestController* Copy() const { return quests().CurrentQuest(); }
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    static bool Shown(const Ref<Button>& b) { return b && b->gameObject()->activeInHierarchy(); }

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
