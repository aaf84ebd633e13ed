/*
 * Runs the quest board: it draws a quest, tracks whether it is new, accepted or complete, saves it
 * and replaces it when its time is up. Start() makes one sleeping copy of each template, then
 * restores the stored quest or draws one. AcceptQuest() only sets the state; the LoadQuest()
 * routine wakes the copy once the game is playing, and the copy reports completion through its
 * kind's event. Meanwhile CheckQuestTime() measures the accepted quest against the device clock. A
 * copy is tied to its template by name, so the names must match.
 */
#include "game/quests/QuestManager.h"

#include <algorithm>

#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/core/TraceLog.h"
#include "game/core/UiEvents.h"
#include "game/flow/GameManager.h"
#include "game/player/CoinManager.h"
#include "game/player/PlayerController.h"
#include "game/quests/CollectQuestController.h"
#include "game/quests/KillQuestController.h"
#include "game/quests/NoneKillQuestController.h"
#include "game/quests/OverQuestController.h"
#include "game/save/SaveLoadManager.h"

namespace vorna {
namespace {

template <class... A, class... V>
void RaiseIfHeard(WorldEvent<A...>& e, V&&... v) {
    if (e.HasSubscribers()) e.Raise(std::forward<V>(v)...);
}

}  // namespace

// [life cycle]

void QuestManager::Awake() {
    // A second manager replaces the first one.
    if (Instance && Instance != this) {
        GameObject* old = Instance->gameObject();
        // Switched before the old object goes, so that its OnDestroy() no longer finds itself in
        // Instance and leaves the new manager in place.
        Instance = this;
        if (scene().Walking())
            scene().Destroy(old);
        else
            scene().DestroyImmediate(old);
    }
    Instance = this;
}

void QuestManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A copy's Complete() reaches the manager through the four completion events; each handler passes
// its own kind's counter to Completed().
void QuestManager::OnEnable() {
    Listen(PlayerController::PlayerDied, [this] { SaveQuestData(); });
    Listen(UiEvents::LoadNewQuestText, [this] { UpdateQuestInfo(); });
    Listen(KillQuestController::KillQuestComplete, [this] { RewardKillQuest(); });
    Listen(NoneKillQuestController::NonKillQuestComplete, [this] { RewardNoneKillQuest(); });
    Listen(CollectQuestController::CollectQuestComplete, [this] { RewardCollectQuest(); });
    Listen(OverQuestController::OverQuestComplete, [this] { RewardOverQuest(); });
}

void QuestManager::Start() {
    GameObject* container = scene().CreateObject("QuestPool");
    containerObject = container;
    // One list of idle copies per template, at the same index. It must have its size before the
    // loop below, since PoolObject() ignores an index outside it and the copy would stay awake.
    pooledObjects.assign(questTemplates.size(), {});
    // Making a copy runs its kind's activation once; pooling puts it to sleep again.
    for (const Prefab& t : questTemplates) {
        GameObject* copy = scene().Instantiate(t, container);
        // PoolObject() finds the template again by this name.
        copy->name = t.name;
        if (!copy->GetComponent<QuestController>())
            Log::Warning("quest template \"" + t.name + "\" has no quest kind");
        PoolObject(copy);
    }

    if (questTemplates.empty()) {
        Log::Warning("no quest templates: the quest board stays empty");
    } else if (SaveLoadManager::LoadQuest(*this)) {
        RenewQuest();
    } else if (GameObject* copy = GetQuestForType(currentQuestName, true)) {
        // The brief activation works out the stored quest's target.
        questObject = copy;
        if (QuestController* q = copy->GetComponent<QuestController>()) currentTypeQuest = q->Kind();
        PoolObject(copy);
        Trace("load");
    } else {
        Log::Warning("the stored quest \"" + currentQuestName +
                     "\" matches no quest template; a new quest is drawn");
        RenewQuest();
    }

    RaiseIfHeard(UpdateNewIcon, IsNewQuest);
    RaiseIfHeard(UpdateCompleteIcon, IsQuestComplete);
    StartRoutine(LoadQuest());
    StartRoutine(CheckQuestTime());
    LoadTextQuest(currentTypeQuest);
    // Setting this after the routines have started is in time, because CheckQuestTime() waits half
    // a second before it first reads it.
    timeSpanEnd = std::chrono::hours(timeResetQuest);
}

// [the pool of copies]

int QuestManager::TemplateIndex(std::string_view name) const {
    // The first match wins, so two templates with one name would share the first one's list.
    for (std::size_t i = 0; i < questTemplates.size(); ++i)
        if (questTemplates[i].name == name) return int(i);
    return -1;
}

// Hands out the copy that has been idle longest and wakes it, which runs
// QuestController::OnEnable() and works out the target from the current counts. The result is null
// for an unknown name and, with onlyPooled, when no copy is idle; without onlyPooled a new copy is
// made instead.
GameObject* QuestManager::GetQuestForType(std::string_view objectType, bool onlyPooled) {
    const int i = TemplateIndex(objectType);
    if (i < 0 || std::size_t(i) >= pooledObjects.size()) return nullptr;
    auto& idle = pooledObjects[std::size_t(i)];
    // References to destroyed copies are dropped first, so the front entry taken below is a living
    // object.
    std::erase_if(idle, [](const Ref<GameObject>& r) { return !r; });
    if (idle.empty()) {
        if (onlyPooled) return nullptr;
        GameObject* copy = scene().Instantiate(questTemplates[std::size_t(i)], containerObject.Get());
        copy->name = questTemplates[std::size_t(i)].name;
        return copy;
    }
    GameObject* copy = idle.front().Get();
    // Taken off the list while in use, or a second request could hand out the same copy.
    idle.erase(idle.begin());
    copy->SetActive(true);
    return copy;
}

void QuestManager::PoolObject(GameObject* obj) {
    if (!obj) return;
    const int i = TemplateIndex(obj->name);
    // An object that belongs to no template is left as it is, still active.
    if (i < 0 || std::size_t(i) >= pooledObjects.size()) return;
    obj->SetActive(false);
    if (GameObject* container = containerObject.Get()) {
        obj->SetParent(container);
        obj->transform.SetPosition(container->transform.position());
    }
    auto& idle = pooledObjects[std::size_t(i)];
    // Pooling twice must not list the copy twice.
    for (const Ref<GameObject>& r : idle)
        if (r.Get() == obj) return;
    idle.emplace_back(obj);
}

// [drawing, texts, rewards]

void QuestManager::RenewQuest() {
    timeStart = DateTime::Now(DeviceClock::Current());
    currentQuestIndex = 0;
    if (questTemplates.empty()) return;
    // Using the result as an index relies on RangeInt leaving out its upper bound.
    const Prefab& t = questTemplates[std::size_t(Random::RangeInt(0, int(questTemplates.size())))];
    GameObject* copy = GetQuestForType(t.name, true);
    questObject = copy;
    // The kind can be read here because waking the copy has just set typeQuest.
    if (QuestController* q = copy ? copy->GetComponent<QuestController>() : nullptr)
        currentTypeQuest = q->typeQuest;
    currentQuestName = t.name;
    IsNewQuest = true;
    IsQuestEnable = false;
    IsQuestComplete = false;
    // The copy goes back to sleep, but questObject still points to it: the board reads the target
    // and the wording from the sleeping copy until the quest is played.
    PoolObject(copy);
    RaiseIfHeard(UpdateNewIcon, true);
    RaiseIfHeard(UpdateCompleteIcon, false);
    LoadTextQuest(currentTypeQuest);
    SaveLoadManager::SaveQuest(*this);
    Trace("draw");
}

// Takes the number of a PowerUp value, as QuestText() casts it; a number outside 1 to 5 gives an
// empty name.
std::string QuestManager::translation(std::int32_t tep) {
    switch (tep) {
        case 1:
            return "life";
        case 2:
            return "Magic potion";
        case 3:
            return "gold";
        case 4:
            return "Shield";
        case 5:
            return "Potion of slow bleeding";
        default:
            return "";
    }
}

// Builds the sentence from the scene's words and the current copy's settings. For a Kill quest in
// mode All with the words "Kill" and "enemies", no enemy kind, target 10 and stored progress 3,
// the result is "Kill 10 enemies (3)". The number in brackets is the stored progress, not the live
// count of a running copy. Without a current quest, or when its component is not of the kind asked
// for, the text is empty.
std::string QuestManager::QuestText(TypeQuest currentType) const {
    const QuestController* q = CurrentQuest();
    if (!q) return "";
    const std::string v = std::to_string(q->QuestValue);
    const std::string progress = " (" + std::to_string(currentQuestIndex) + ")";
    // Mode All ends with the progress, the other modes with the words for a single run. Kill
    // quests build their own ending, since Streak puts its word before the number and adds nothing
    // at the end.
    auto ending = [&](const std::string& turnModeText) {
        return q->require != Require::All ? " " + turnModeText : progress;
    };
    switch (currentType) {
        case TypeQuest::Kill: {
            const auto* k = dynamic_cast<const KillQuestController*>(q);
            if (!k) return "";
            const KillQuestDescribe& t = killQuestDescribe;
            std::string s = t.actionText + " ";
            if (k->require == Require::Streak) s += t.streakText + " ";
            s += v;
            if (k->typeEnemy != TypeEnemy::None) s += " " + std::string(TypeEnemyName(k->typeEnemy));
            s += " " + t.bodyText;
            if (k->require == Require::Turn) s += " " + t.turnModeText;
            if (k->require == Require::All) s += progress;
            return s;
        }
        case TypeQuest::NoneKill: {
            if (!dynamic_cast<const NoneKillQuestController*>(q)) return "";
            const NonKillQuestDescribe& t = nonKillQuestDescribe;
            return t.actionText + " " + v + t.bodyText + ending(t.turnModeText);
        }
        case TypeQuest::Collect: {
            const auto* c = dynamic_cast<const CollectQuestController*>(q);
            if (!c) return "";
            const CollectQuestDescribe& t = collectQuestDescribe;
            const std::string item =
                c->powerUpType != PowerUp::None ? translation(std::int32_t(c->powerUpType)) : t.itemText;
            std::string s = t.actionText + " " + v + "A " + item;
            if (c->place != MapName::None)
                s += " To" + std::string(MapNameText(c->place));
            else
                s += " " + t.bodyText;
            return s + ending(t.turnModeText);
        }
        case TypeQuest::Over: {
            const auto* o = dynamic_cast<const OverQuestController*>(q);
            if (!o) return "";
            const OverQuestDescribe& t = overQuestDescribe;
            return t.actionText + " " + v + " " +
                   (o->typeOver == TypeOver::Distance ? t.distanceText : t.xpText) + ending(t.turnModeText);
        }
    }
    return "";
}

void QuestManager::LoadTextQuest(TypeQuest currentType) {
    const std::string s = QuestText(currentType);
    // An empty text is sent too, so listeners hear about a board without a readable quest.
    RaiseIfHeard(LoadQuestText, s);
}

void QuestManager::UpdateQuestInfo() {
    LoadTextQuest(currentTypeQuest);
}

std::int32_t QuestManager::Reward() {
    const std::int32_t amount = Random::RangeInt(minCoinReward, maxCoinReward);
    if (CoinManager* c = CoinManager::Instance) c->AddCoins(amount);
    // Traced after the payment, so the balance in the line already includes these coins.
    Trace("reward", amount);
    return amount;
}

// Runs inside QuestController::Complete(), after the stored progress was cleared and before the
// copy is pooled. The counter is raised before the save, so the file holds the new count, and the
// next activation of this kind works out a higher target when upIndex is positive. The quest stays
// on the board as complete until it is accepted again or another is drawn.
void QuestManager::Completed(std::int32_t& count) {
    if (count < INT32_MAX) ++count;
    IsQuestEnable = false;
    IsQuestComplete = true;
    RaiseIfHeard(UpdateCompleteIcon, true);
    SaveLoadManager::SaveQuest(*this);
    Trace("complete");
}

void QuestManager::RewardKillQuest() {
    Completed(CountKillQuest);
}
void QuestManager::RewardNoneKillQuest() {
    Completed(CountNoneKillQuest);
}
void QuestManager::RewardCollectQuest() {
    Completed(CountCollectQuest);
}
void QuestManager::RewardOverQuest() {
    Completed(CountOverQuest);
}

// Saves at the player's death. A distance quest in mode All that began the run with 40 rows stored
// and reached row 25 stores 65. If the player is revived, reaches row 30 and dies again, it stores
// 70, because the copy adds to the 40 it started with and not to the 65.
void QuestManager::SaveQuestData() {
    // Only a copy that counts in this run has anything new; a sleeping one keeps what is stored.
    if (QuestController* q = CurrentQuest(); q && q->isActiveAndEnabled())
        currentQuestIndex = q->ProgressToStore();
    SaveLoadManager::SaveQuest(*this);
}

bool QuestManager::AcceptQuest() {
    // A second accept is refused, which also keeps it from restarting the timer.
    if (IsQuestEnable) return false;
    IsNewQuest = false;
    IsQuestComplete = false;
    // No copy is woken here. LoadQuest() reads this flag once, when play begins, and a quest
    // accepted by then counts in that run.
    IsQuestEnable = true;
    // The player's time starts now: a quest that waited on the board for hours is not taken
    // away the moment it is accepted.
    timeStart = DateTime::Now(DeviceClock::Current());
    SaveLoadManager::SaveQuest(*this);
    Trace("accept");
    return true;
}

// [what the board reads]

QuestController* QuestManager::CurrentQuest() const {
    GameObject* o = questObject.Get();
    return o ? o->GetComponent<QuestController>() : nullptr;
}

std::int32_t QuestManager::CurrentProgress() const {
    const QuestController* q = CurrentQuest();
    if (!q) return 0;
    if (q->isActiveAndEnabled()) return q->Progress();
    // A sleeping copy's own count may be left over from an earlier activation, so the stored value
    // is used; modes bound to one run have no progress between runs.
    return q->require == Require::All ? currentQuestIndex : 0;
}

std::int32_t QuestManager::CurrentTarget() const {
    const QuestController* q = CurrentQuest();
    return q ? q->QuestValue : 0;
}

std::int32_t QuestManager::CompletedCount(TypeQuest type) const {
    switch (type) {
        case TypeQuest::Kill:
            return CountKillQuest;
        case TypeQuest::NoneKill:
            return CountNoneKillQuest;
        case TypeQuest::Collect:
            return CountCollectQuest;
        case TypeQuest::Over:
            return CountOverQuest;
    }
    return 0;
}

// [the quest file]

QuestData QuestManager::BuildQuestData() const {
    QuestData d;
    FillQuestData(d);
    return d;
}

void QuestManager::FillQuestData(QuestData& d) const {
    // Assigned in place, so a save at a death reuses the room the name had.
    if (currentQuestName.empty())
        d.questName.reset();
    else if (d.questName)
        d.questName->assign(currentQuestName);
    else
        d.questName = currentQuestName;
    d.typeQuest = currentTypeQuest;
    d.timeStart = timeStart;
    d.isComplete = IsQuestComplete;
    d.isNew = IsNewQuest;
    d.isQuestEnable = IsQuestEnable;
    d.currentValue = currentQuestIndex;
    d.countKill = CountKillQuest;
    d.countNoneKill = CountNoneKillQuest;
    d.countCollect = CountCollectQuest;
    d.countOver = CountOverQuest;
}

// Sets the manager's fields only. questObject is not touched; Start() finds the copy by the
// restored name afterwards and takes the kind from it.
void QuestManager::ApplyQuestData(const QuestData& d) {
    // Progress and counts below zero can only come from a damaged file; they count as none.
    currentQuestName = d.questName.value_or("");
    currentTypeQuest = d.typeQuest;
    timeStart = d.timeStart;
    IsQuestComplete = d.isComplete;
    IsNewQuest = d.isNew;
    IsQuestEnable = d.isQuestEnable;
    currentQuestIndex = std::max(0, d.currentValue);
    CountCollectQuest = std::max(0, d.countCollect);
    CountKillQuest = std::max(0, d.countKill);
    CountNoneKillQuest = std::max(0, d.countNoneKill);
    CountOverQuest = std::max(0, d.countOver);
}

// [routines]

Routine QuestManager::LoadQuest() {
    co_await Wait::Seconds(0.1f);
    co_await Wait::Until(
        [] { return GameManager::Instance && GameManager::Instance->GameState() == GameState::Playing; });
    // The routine ends here for good when no quest is accepted.
    if (!IsQuestEnable) co_return;
    // The accepted quest counts during the run.
    if (GameObject* copy = GetQuestForType(currentQuestName, true)) {
        // Points to the woken copy, so that CurrentProgress() reads its live count and
        // SaveQuestData() has an active copy to store from.
        questObject = copy;
        Trace("play");
    }
}

// Checks the accepted quest once a frame. A quest that only waits on the board does not run out,
// and TimeRemain is not updated for it.
Routine QuestManager::CheckQuestTime() {
    co_await Wait::Seconds(0.5f);
    for (;;) {
        if (IsQuestEnable) {
            const DateTime now = DateTime::Now(DeviceClock::Current());
            // On a clock set wrong the timer stands: a quest is neither lost nor started on it.
            if (!DateTime::Known(now.unixMillis)) {
                // If the start time is good, TimeRemain keeps its last value; if that is unknown
                // as well, the full span is shown.
                if (!DateTime::Known(timeStart.unixMillis)) TimeRemain = timeSpanEnd;
                // This wait has to come before the continue, or the loop would spin without ever
                // giving the frame back.
                co_await Wait::Frame();
                continue;
            }
            if (now.unixMillis < timeStart.unixMillis || !DateTime::Known(timeStart.unixMillis)) {
                // Drawn "in the future" (the clock was set back, or the file is damaged) or while the
                // clock read a time it cannot be: the timer starts again from now, so the quest can
                // still run out and is not taken away for a date that never was.
                Log::Warning("quest start time " + timeStart.ToIso8601() +
                             " is not one the clock can judge; the quest timer restarts");
                timeStart = now;
                // Saved at once, so the next load does not meet the same bad start time. The
                // elapsed time below is then 0 and the full span remains.
                SaveLoadManager::SaveQuest(*this);
            }
            const std::chrono::milliseconds elapsed(now.unixMillis - timeStart.unixMillis);
            TimeRemain = timeSpanEnd - elapsed;
            // Milliseconds are turned into hours. With timeResetQuest at 24, 82,800,000 ms are 23
            // hours and leave one hour; 86,400,000 ms are exactly 24 and the quest runs out.
            if (double(elapsed.count()) / 3600000.0 >= double(timeResetQuest)) {
                // Pooled before the new draw, which may pick the same template: RenewQuest() asks
                // for idle copies only and would get null for one still in use.
                if (GameObject* copy = questObject.Get()) PoolObject(copy);
                RaiseIfHeard(UpdateNewIcon, IsNewQuest);
                RaiseIfHeard(UpdateCompleteIcon, IsQuestComplete);
                // Traced before RenewQuest() overwrites the fields, so the line describes the
                // quest that ran out.
                Trace("expire");
                RenewQuest();
                // Raised last, when listeners can already read the new quest. RenewQuest() has
                // also cleared IsQuestEnable, so the timer rests until that quest is accepted.
                RaiseIfHeard(RenewQuestEvent);
            }
        }
        co_await Wait::Frame();
    }
}

// [trace]

void QuestManager::Trace(std::string_view action, std::int32_t coins) const {
    // Tested first, so no line is built when tracing is off.
    if (!TraceLog::Enabled()) return;
    const QuestController* q = CurrentQuest();
    nlohmann::json line = {{"action", action},
                           {"quest", currentQuestName},
                           {"kind", TypeQuestName(currentTypeQuest)},
                           {"require", RequireName(q ? q->require : Require::All)},
                           {"progress", CurrentProgress()},
                           {"target", CurrentTarget()},
                           {"isNew", IsNewQuest},
                           {"accepted", IsQuestEnable},
                           {"complete", IsQuestComplete}};
    // A negative value means that the action pays nothing; a reward of 0 still gets both fields.
    if (coins >= 0) {
        line["coins"] = coins;
        line["balance"] = CoinManager::Instance ? CoinManager::Instance->Coins() : 0;
    }
    TraceLog::Emit("quest", std::move(line));
}

}  // namespace vorna
