/*
 * Runs scripted acts through each kind of quest and checks at which act the quest completes and
 * what progress is stored. Small builders make the acts, Do turns each into a game event, a field
 * change or a call, and Play stops at the act that completes the quest. The fixture listens to the
 * completion events of the four quest controllers and notes both progress counts at that moment.
 * One test covers single runs from a given stored progress, the other covers progress carried over
 * several runs through the quest file. Both go through a table of cases within one fixture, so
 * each case has to clear what the last one left behind.
 */
#include <vector>

#include "QuestFixture.h"
#include "engine/FileWriter.h"

namespace vorna {
namespace {

// One thing that happens during a run.
struct Act {
    // The kind has no default, so each builder must name it. Do reads just the fields that belong
    // to the kind and ignores the rest.
    enum Kind { Kill, Collect, Walk, Die, Revive, Map } kind;
    TypeEnemy enemy = TypeEnemy::Melee;
    std::int32_t value = 0;  // experience of a kill, distance of a walk, map index
    std::int32_t stack = 1;  // step count at a kill
    PowerUp power = PowerUp::None;
};
// The step count comes before the experience here, while Act holds them the other way round.
// KillOf(TypeEnemy::Ranger, 9, 10) is thus a kill at step count 9 worth 10 experience.
Act KillOf(TypeEnemy e, std::int32_t stack = 1, std::int32_t xp = 10) {
    return {Act::Kill, e, xp, stack};
}
// The enemy and the two zeros are only there to reach the last field of the aggregate; a pick-up
// does not use them.
Act Pick(PowerUp p) {
    return {Act::Collect, TypeEnemy::None, 0, 0, p};
}
Act WalkTo(std::int32_t distance) {
    return {Act::Walk, TypeEnemy::None, distance};
}
Act Death() {
    return {Act::Die};
}
Act Revived() {
    return {Act::Revive};
}  // the revive video was watched
Act OnMap(std::int32_t index) {
    return {Act::Map, TypeEnemy::None, index};
}

// Subscribes to the completion events of the four kinds for the length of a test, so that a case
// can tell both that a completion was reported and how often.
class QuestKindsTest : public QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        // Runs inside the event itself, so it sees the counts as a listener in the game would. A
        // copy that is already gone is noted as -1, which cannot be mistaken for the expected 0.
        auto seen = [this] {
            atCompletion.push_back({Copy() ? Copy()->CurrentProcess : -1, quests().currentQuestIndex});
        };
        // The order matters: TearDown gives each token back by its index to the event it came
        // from.
        tokens = {KillQuestController::KillQuestComplete.Subscribe(seen),
                  NoneKillQuestController::NonKillQuestComplete.Subscribe(seen),
                  CollectQuestController::CollectQuestComplete.Subscribe(seen),
                  OverQuestController::OverQuestComplete.Subscribe(seen)};
    }
    void TearDown() override {
        // The events are static and outlive the fixture, while the lambda holds its this pointer.
        // A subscription left behind would call into a destroyed test.
        KillQuestController::KillQuestComplete.Unsubscribe(tokens[0]);
        NoneKillQuestController::NonKillQuestComplete.Unsubscribe(tokens[1]);
        CollectQuestController::CollectQuestComplete.Unsubscribe(tokens[2]);
        OverQuestController::OverQuestComplete.Unsubscribe(tokens[3]);
        QuestFixture::TearDown();
    }

    void Do(const Act& a) {
        switch (a.kind) {
            case Act::Kill:
                PlayerController::KillEnemy.Raise(a.enemy, a.value, a.stack);
                break;
            case Act::Collect:
                PlayerController::CollectItem.Raise(a.power);
                break;
            case Act::Walk:
                // Sets the distance directly instead of through UpdateDistance. The value is the
                // absolute distance of the run, not a step: WalkTo(9) followed by WalkTo(10)
                // covers ten rows, not nineteen.
                ScoreManager::Instance->Distance = a.value;
                break;
            case Act::Die:
                PlayerController::ins->Die();
                break;
            case Act::Revive:
                gm().ContinueGame();
                break;
            case Act::Map:
                gm().MapIndex = a.value;
                break;
        }
        // Frames pass after each act, so code that works per frame can take up the change before
        // Play looks at the result.
        StepFrames(2);
    }

    /// Plays the acts; the index of the act that completed the quest, or -1.
    int Play(const std::vector<Act>& acts) {
        for (std::size_t i = 0; i < acts.size(); ++i) {
            Do(acts[i]);
            // Checked after each act, so the acts behind the completing one are not played. In the
            // case where WalkTo(10) completes at index 0, the kill and the walk to 50 never
            // happen.
            if (quests().IsQuestComplete) return int(i);
        }
        return -1;
    }

    std::vector<std::pair<std::int32_t, std::int32_t>> atCompletion;  // copy's and stored progress
    std::vector<EventToken> tokens;
};

// One row of the table: the progress stored before the run, the acts, and the zero-based index of
// the act that must complete the quest, or -1 if none may.
struct KindCase {
    const char* what;
    Prefab questTemplate;
    std::int32_t stored;
    std::vector<Act> acts;
    int completesAt;
};

// Builds a quest template with its mode and target. The settings are captured by value because the
// lambda runs later, when a quest is made from the template. The case's own setup comes last and
// so may override the rest. T has to be named by the caller, as it cannot be deduced from a
// lambda.
template <class T>
Prefab Quest(Require require, std::int32_t target, std::function<void(T&)> own = {}) {
    return QuestTemplate<T>("Quest", [=](T& q) {
        q.require = require;
        q.startValue = target;
        if (own) own(q);
    });
}

TEST_F(QuestKindsTest, EachKindCountsItsOwnProgressAndReportsCompletionOnce) {
    // An enemy type of None means that any enemy counts, as the first case shows with its mix of
    // kinds.
    const auto anyEnemy = [](KillQuestController& q) { q.typeEnemy = TypeEnemy::None; };
    const auto distance = [](OverQuestController& q) { q.typeOver = TypeOver::Distance; };
    // The numbers are chosen so that a wrong count shows. A walk to 20 and a death against a
    // target of 40 would complete if the rows counted twice. A stored 20 against 25 experience
    // would complete at the first kill if a quest of one run used it; instead the kills give 10,
    // 20, 30. The streak goes 1, 0, 1, 2: the kill at six steps resets it and does not count
    // itself, while one at five steps still counts.
    const KindCase cases[] = {
        {"a kill quest of any enemy counts every kind",
         Quest<KillQuestController>(Require::All, 3, anyEnemy),
         0,
         {KillOf(TypeEnemy::Melee), KillOf(TypeEnemy::Ranger), KillOf(TypeEnemy::Melee),
          KillOf(TypeEnemy::Melee)},
         2},
        {"a kill quest of one kind ignores the others",
         Quest<KillQuestController>(Require::Turn, 2),
         0,
         {KillOf(TypeEnemy::Ranger), KillOf(TypeEnemy::Melee), KillOf(TypeEnemy::Ranger),
          KillOf(TypeEnemy::Melee)},
         3},
        {"mode All goes on from the stored progress",
         Quest<KillQuestController>(Require::All, 5, anyEnemy),
         3,
         {KillOf(TypeEnemy::Melee), KillOf(TypeEnemy::Ranger)},
         1},
        {"a kill after six steps restarts a streak",
         Quest<KillQuestController>(Require::Streak, 2, anyEnemy),
         0,
         {KillOf(TypeEnemy::Melee, 1), KillOf(TypeEnemy::Melee, 6), KillOf(TypeEnemy::Melee, 1),
          KillOf(TypeEnemy::Melee, 5)},
         3},
        {"a no-kill quest in one run completes at its distance",
         Quest<NoneKillQuestController>(Require::Turn, 40),
         0,
         {WalkTo(39), WalkTo(40)},
         1},
        {"a death after half the distance of a no-kill quest counts its rows once",
         Quest<NoneKillQuestController>(Require::All, 40),
         0,
         {WalkTo(20), Death()},
         -1},
        {"the same holds in mode Turn",
         Quest<NoneKillQuestController>(Require::Turn, 40),
         0,
         {WalkTo(20), Death()},
         -1},
        {"a no-kill quest in mode All completes as its rows reach the target",
         Quest<NoneKillQuestController>(Require::All, 16),
         6,
         {WalkTo(9), WalkTo(10)},
         1},
        {"a kill stops a no-kill quest for the run",
         Quest<NoneKillQuestController>(Require::Turn, 40),
         0,
         {WalkTo(10), KillOf(TypeEnemy::Ranger), WalkTo(50), Death()},
         -1},
        {"rows before the kill count in mode All, the rest of the run does not",
         Quest<NoneKillQuestController>(Require::All, 16),
         6,
         {WalkTo(8), KillOf(TypeEnemy::Ranger), WalkTo(50)},
         -1},
        {"rows before the kill complete in mode All",
         Quest<NoneKillQuestController>(Require::All, 16),
         6,
         {WalkTo(10), KillOf(TypeEnemy::Ranger), WalkTo(50)},
         0},
        {"a quest of one run ignores a stored progress",
         Quest<KillQuestController>(Require::Turn, 2),
         3,
         {KillOf(TypeEnemy::Melee), KillOf(TypeEnemy::Melee)},
         1},
        {"so does a streak",
         Quest<KillQuestController>(Require::Streak, 2, anyEnemy),
         4,
         {KillOf(TypeEnemy::Melee), KillOf(TypeEnemy::Melee)},
         1},
        {"and experience in one run",
         Quest<OverQuestController>(Require::Turn, 25),
         20,
         {KillOf(TypeEnemy::Melee, 1, 10), KillOf(TypeEnemy::Melee, 1, 10), KillOf(TypeEnemy::Melee, 1, 10)},
         2},
        {"a distance quest in mode All is not completed by the death that stores its rows",
         Quest<OverQuestController>(Require::All, 40, distance),
         0,
         {WalkTo(25), Death()},
         -1},
        {"a collect quest counts on its own map only",
         Quest<CollectQuestController>(Require::All, 2, [](auto& q) { q.place = MapName::Forest; }),
         0,
         {OnMap(1), Pick(PowerUp::HealthPower), OnMap(0), Pick(PowerUp::HealthPower),
          Pick(PowerUp::ShieldPower)},
         4},
        {"a collect quest of one power-up ignores the others",
         Quest<CollectQuestController>(Require::Turn, 2,
                                       [](auto& q) {
                                           // With the map set to None the quest counts on
                                           // whichever map is current, so only the power-up
                                           // decides: the picks at index 1 and 3 count.
                                           q.powerUpType = PowerUp::ManaPower;
                                           q.place = MapName::None;
                                       }),
         0,
         {Pick(PowerUp::HealthPower), Pick(PowerUp::ManaPower), Pick(PowerUp::CoinPower),
          Pick(PowerUp::ManaPower)},
         3},
        {"an experience quest adds the experience of each kill",
         Quest<OverQuestController>(Require::Turn, 25),
         0,
         {KillOf(TypeEnemy::Melee, 1, 10), KillOf(TypeEnemy::Ranger, 9, 10), KillOf(TypeEnemy::Melee, 1, 10)},
         2},
        {"a distance quest in mode All adds the run to the stored distance",
         Quest<OverQuestController>(Require::All, 40, distance),
         30,
         {WalkTo(9), WalkTo(10)},
         1},
        {"a distance quest in one run ignores the stored distance",
         Quest<OverQuestController>(Require::Turn, 40, distance),
         30,
         {WalkTo(10), WalkTo(39), WalkTo(40)},
         2},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, completions of earlier cases would break the check for exactly one event.
        atCompletion.clear();
        // The time scale is global, so a value left by the last case would carry over into this
        // one.
        Time::SetTimeScale(1);
        // With an error code, remove does not throw when the file cannot be removed.
        std::error_code ec;
        FileWriter::Flush();
        std::filesystem::remove(SaveLoadManager::QuestFilePath(), ec);
        Load({c.questTemplate});
        // Set after Load, because the manager draws or loads its quest as it starts, and before
        // the accept, so that the run begins from it. Despite its name the field holds the stored
        // progress.
        quests().currentQuestIndex = c.stored;
        AcceptAndPlay();
        if (HasFatalFailure()) return;
        // Taken before the acts, so that the count checked below belongs to the quest that was
        // played.
        const TypeQuest kind = quests().currentTypeQuest;
        EXPECT_EQ(Play(c.acts), c.completesAt);
        // For a quest that must not complete it is enough that no event came; the checks below all
        // describe a completion.
        if (c.completesAt < 0) {
            EXPECT_TRUE(atCompletion.empty());
            continue;
        }
        // Has to be fatal, since the next line reads the first element.
        ASSERT_EQ(atCompletion.size(), 1u) << "one completion event";
        EXPECT_EQ(atCompletion[0], std::make_pair(0, 0)) << "both counts are zero before the event";
        EXPECT_FALSE(Copy()->gameObject()->activeSelf()) << "back in the pool";
        EXPECT_FALSE(quests().IsQuestEnable);
        EXPECT_EQ(quests().CompletedCount(kind), 1);
        QuestFileProbe probe;
        ASSERT_FALSE(SaveLoadManager::LoadQuest(probe));
        EXPECT_TRUE(probe.data.isComplete) << "the completion is saved";
        EXPECT_NE(trace.find("\"action\":\"complete\""), std::string::npos);
    }
}

TEST_F(QuestKindsTest, ProgressCarriesOverInModeAllOnlyAndEachRowCountsOnce) {
    // A quest played over several runs. The two lists go together: storedAfter needs one entry for
    // each ended run, as both are read with the same index.
    struct Carry {
        const char* what;
        Prefab questTemplate;
        std::vector<std::vector<Act>> endedRuns;  // each ends in a death
        std::vector<std::int32_t> storedAfter;    // the stored progress after each of them
        std::vector<Act> lastRun;
        // Counts within lastRun alone, from zero; the ended runs must not complete the quest at
        // all.
        int completesAt;
    };
    // In the kills case the runs store 2 and then 3, and two more kills reach 5 at index 1. With a
    // revive, the death at 25 stores 25 rows and the walk on to 30 adds only 5. The hops 20, 18,
    // 20 add 20, which makes 50, and the last run completes at 50 + 10 = 60. In the case with a
    // kill, the second run adds the 12 rows before it and nothing of the walk to 40, so 30 becomes
    // 42.
    const Carry cases[] = {
        {"kills",
         Quest<KillQuestController>(Require::All, 5),
         {{KillOf(TypeEnemy::Melee), KillOf(TypeEnemy::Melee), Death()}, {KillOf(TypeEnemy::Melee), Death()}},
         {2, 3},
         {KillOf(TypeEnemy::Melee), KillOf(TypeEnemy::Melee)},
         1},
        {"pick-ups",
         Quest<CollectQuestController>(Require::All, 5, [](auto& q) { q.place = MapName::None; }),
         {{Pick(PowerUp::CoinPower), Pick(PowerUp::CoinPower), Death()}, {Pick(PowerUp::ManaPower), Death()}},
         {2, 3},
         {Pick(PowerUp::CoinPower), Pick(PowerUp::CoinPower)},
         1},
        {"distance",
         Quest<OverQuestController>(Require::All, 40, [](auto& q) { q.typeOver = TypeOver::Distance; }),
         {{WalkTo(15), Death()}, {WalkTo(10), Death()}},
         {15, 25},
         {WalkTo(14), WalkTo(15)},
         1},
        // Each row counts once: a death stores the run's rows, a revive goes on with the same
        // run, and a back hop followed by a hop forward covers no new row.
        {"distance across a death, a revive and a back hop",
         Quest<OverQuestController>(Require::All, 60, [](auto& q) { q.typeOver = TypeOver::Distance; }),
         {{WalkTo(25), Death(), Revived(), WalkTo(30), Death()},
          {WalkTo(20), WalkTo(18), WalkTo(20), Death()}},
         {30, 50},
         {WalkTo(9), WalkTo(10)},
         1},
        {"rows without a kill across a death, a revive and a kill",
         Quest<NoneKillQuestController>(Require::All, 60),
         {{WalkTo(25), Death(), Revived(), WalkTo(30), Death()},
          {WalkTo(12), KillOf(TypeEnemy::Melee), WalkTo(40), Death()}},
         {30, 42},
         {WalkTo(17), WalkTo(18)},
         1},
        // Quests of one run: every run starts at 0, whatever the last one reached.
        {"kills in one run",
         Quest<KillQuestController>(Require::Turn, 3),
         {{KillOf(TypeEnemy::Melee), KillOf(TypeEnemy::Melee), Death()}},
         {0},
         {KillOf(TypeEnemy::Melee), KillOf(TypeEnemy::Melee), KillOf(TypeEnemy::Melee)},
         2},
        {"a streak in one run",
         Quest<KillQuestController>(Require::Streak, 3),
         {{KillOf(TypeEnemy::Melee), KillOf(TypeEnemy::Melee), Death()}},
         {0},
         {KillOf(TypeEnemy::Melee), KillOf(TypeEnemy::Melee), KillOf(TypeEnemy::Melee)},
         2},
        {"experience in one run",
         Quest<OverQuestController>(Require::Turn, 25),
         {{KillOf(TypeEnemy::Melee, 1, 10), KillOf(TypeEnemy::Melee, 1, 10), Death()}},
         {0},
         {KillOf(TypeEnemy::Melee, 1, 10), KillOf(TypeEnemy::Melee, 1, 10), KillOf(TypeEnemy::Melee, 1, 10)},
         2},
    };
    for (const Carry& c : cases) {
        SCOPED_TRACE(c.what);
        Time::SetTimeScale(1);
        std::error_code ec;
        FileWriter::Flush();  // a save still on its way would bring the file back
        std::filesystem::remove(SaveLoadManager::QuestFilePath(), ec);
        Load({c.questTemplate});
        // Accepted once, before the first run. The later scenes have to find the quest accepted in
        // the file, as nothing below accepts it again.
        ASSERT_TRUE(quests().AcceptQuest());
        // Goes one pass beyond the ended runs: the extra pass only loads and starts the scene for
        // the last run.
        for (std::size_t run = 0; run <= c.endedRuns.size(); ++run) {
            // Each run is a fresh scene, as a restart makes it; the progress comes from the file.
            Time::SetTimeScale(1);
            // Reload keeps both the templates and the quest file, whereas the start of a case
            // removes the file to begin from nothing.
            Reload();
            gm().StartGame();
            StepSeconds(0.2f);
            // Must come before the lists are indexed, since this pass has no entry in them.
            if (run == c.endedRuns.size()) break;
            EXPECT_EQ(Play(c.endedRuns[run]), -1);
            EXPECT_EQ(quests().currentQuestIndex, c.storedAfter[run]) << "after run " << run;
        }
        // Plays in the scene that the last pass of the loop loaded and started.
        EXPECT_EQ(Play(c.lastRun), c.completesAt);
    }
}

}  // namespace
}  // namespace vorna
