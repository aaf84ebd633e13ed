#pragma once
// The one current quest of the main scene: drawn from the scene's quest templates, accepted on
// the quest board, counted by its kind while a run is played, paid in coins, and renewed twelve
// hours after it was accepted. Its state lives in the quest file.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/WorldEvent.h"
#include "engine/WorldSlot.h"
#include "game/core/TypeQuest.h"
#include "game/quests/QuestDescribe.h"
#include "game/save/DateTime.h"
#include "game/save/QuestSaveTarget.h"

namespace vorna {

class GameObject;
class QuestController;

class QuestManager : public Behaviour, public QuestSaveTarget {
public:
    static inline WorldSlot<QuestManager*> Instance;
    /// An accepted quest expired and a new one was drawn.
    static inline WorldEvent<> RenewQuestEvent;
    /// The newly built quest sentence.
    static inline WorldEvent<const std::string&> LoadQuestText;
    /// Whether the quest-complete icon is to be shown.
    static inline WorldEvent<bool> UpdateCompleteIcon;
    /// Whether the new-quest icon is to be shown.
    static inline WorldEvent<bool> UpdateNewIcon;

    // Scene data: the templates (each carries one quest kind; known by its name) and the texts.
    std::vector<Prefab> questTemplates;
    KillQuestDescribe killQuestDescribe;
    NonKillQuestDescribe nonKillQuestDescribe;
    CollectQuestDescribe collectQuestDescribe;
    OverQuestDescribe overQuestDescribe;
    /// Lifetime of an accepted quest in hours, and the coin reward range [min, max).
    std::int32_t timeResetQuest = 12;
    std::int32_t minCoinReward = 5;
    std::int32_t maxCoinReward = 30;

    // Built at the first frame.
    std::vector<std::vector<Ref<GameObject>>> pooledObjects;
    Ref<GameObject> containerObject;

    // The current quest (stored in the quest file).
    std::string currentQuestName;
    TypeQuest currentTypeQuest = TypeQuest::Kill;
    DateTime timeStart;  // drawn, then accepted: the timer of an accepted quest counts from here
    std::int32_t currentQuestIndex = 0;
    std::int32_t CountKillQuest = 0;
    std::int32_t CountNoneKillQuest = 0;
    std::int32_t CountCollectQuest = 0;
    std::int32_t CountOverQuest = 0;
    bool IsQuestEnable = false;
    bool IsQuestComplete = false;
    bool IsNewQuest = false;
    Ref<GameObject> questObject;
    std::chrono::milliseconds timeSpanEnd = std::chrono::hours(12);
    /// Time left before an accepted quest expires; kept every frame while accepted.
    std::chrono::milliseconds TimeRemain{0};

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    /// Draws a new quest, announces it and saves.
    void RenewQuest();
    /// Takes an idle copy of the named template (activating it), or nullptr.
    GameObject* GetQuestForType(std::string_view objectType, bool onlyPooled);
    /// Returns a copy to its template's idle list (deactivated, under the container).
    void PoolObject(GameObject* obj);
    /// Builds the quest sentence and raises LoadQuestText with it.
    void LoadTextQuest(TypeQuest currentType);
    /// The sentence of the current quest, as LoadTextQuest sends it.
    std::string QuestText(TypeQuest currentType) const;
    /// The item word of a power-up kind (1..5), else empty.
    static std::string translation(std::int32_t tep);
    /// Draws the coin reward in [minCoinReward, maxCoinReward), pays it and returns it.
    std::int32_t Reward();
    void RewardKillQuest();
    void RewardNoneKillQuest();
    void RewardCollectQuest();
    void RewardOverQuest();
    /// Stores the progress at the player's death.
    void SaveQuestData();
    void UpdateQuestInfo();
    /// The board's accept control: a new quest becomes accepted and tracked, its timer starts,
    /// and it is saved.
    /// False when the quest was already accepted (nothing changes).
    bool AcceptQuest();

    /// The kind component of the current quest's copy, or nullptr.
    QuestController* CurrentQuest() const;
    /// The progress of the current quest: the counting copy's during a run, else the stored one
    /// in mode All (0 for a quest of one run).
    std::int32_t CurrentProgress() const;
    /// The target of the current quest (0 without a quest).
    std::int32_t CurrentTarget() const;
    /// Completed quests of a kind.
    std::int32_t CompletedCount(TypeQuest type) const;

    QuestData BuildQuestData() const override;
    void FillQuestData(QuestData& out) const override;
    void ApplyQuestData(const QuestData& data) override;

    /// Writes a `{"event":"quest",...}` trace line about the current quest.
    void Trace(std::string_view action, std::int32_t coins = -1) const;

private:
    Routine LoadQuest();
    Routine CheckQuestTime();
    void Completed(std::int32_t& count);
    int TemplateIndex(std::string_view name) const;
};

}  // namespace vorna
