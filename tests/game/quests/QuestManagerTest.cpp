/*
 * Runs the quest manager in a small scene under a device clock that the tests set by hand. Load
 * builds the scene from quest templates, so a quest is drawn or read from the quest file; a test
 * then changes the clock, steps frames so that the manager notices, and reads the manager's and
 * the screens' state. Reload starts the scene again from what was saved. Saves pass through
 * FileWriter, so a test that looks at the files itself flushes first.
 */
#include <filesystem>
#include <set>

#include "QuestFixture.h"
#include "engine/FileWriter.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace vorna {
namespace {

class QuestManagerTest : public QuestFixture {};

TEST_F(QuestManagerTest, WithoutAFileANewQuestIsDrawnAnnouncedAndSaved) {
    Load({QuestTemplate<KillQuestController>("KillQuest"),
          QuestTemplate<CollectQuestController>("CollectQuest"),
          QuestTemplate<OverQuestController>("OverQuest")});
    // The draw may pick any of the three templates, so the test accepts each name and checks only
    // what holds for all of them.
    const std::set<std::string> names{"KillQuest", "CollectQuest", "OverQuest"};
    EXPECT_TRUE(names.count(quests().currentQuestName));
    // A drawn quest has IsNewQuest set and IsQuestEnable clear; accepting swaps the two. The timer
    // tests below tell a kept quest from a renewed one by this pair.
    EXPECT_TRUE(quests().IsNewQuest);
    EXPECT_FALSE(quests().IsQuestEnable);
    EXPECT_FALSE(quests().IsQuestComplete);
    EXPECT_EQ(quests().timeStart.unixMillis, kQuestNoon);
    EXPECT_EQ(quests().CurrentTarget(), 10) << "the first quest of a kind aims at startValue";
    // Fatal on failure, because the next checks go through this pointer.
    ASSERT_NE(Copy(), nullptr);
    EXPECT_FALSE(Copy()->gameObject()->activeSelf()) << "the copy sleeps in the pool until a run";
    EXPECT_EQ(Copy()->gameObject()->parent()->name, "QuestPool");
    EXPECT_TRUE(FileWriter::Flush());
    EXPECT_TRUE(std::filesystem::exists(SaveLoadManager::QuestFilePath()));
    EXPECT_EQ(ui().questText->text, quests().QuestText(quests().currentTypeQuest));
    EXPECT_FALSE(ui().questText->text.empty());
    EXPECT_TRUE(Shown(ui().newQuestIcon));
    EXPECT_FALSE(Shown(ui().completeQuestIcon));
    // The trace is searched as raw JSON text, so the quotes and the missing space after the colon
    // are part of the match.
    EXPECT_NE(trace.find("\"event\":\"quest\""), std::string::npos);
    EXPECT_NE(trace.find("\"action\":\"draw\""), std::string::npos);
}

TEST_F(QuestManagerTest, AnAcceptedQuestIsRenewedTwelveHoursAfterItWasAccepted) {
    Load();
    int renewed = 0;
    const EventToken token = QuestManager::RenewQuestEvent.Subscribe([&] { ++renewed; });
    clock.nowUnixMillis += 2 * kHour;  // accepted two hours after the draw: the player gets the full twelve
    const std::int64_t accepted = clock.nowUnixMillis;
    ASSERT_TRUE(quests().AcceptQuest());
    EXPECT_EQ(quests().timeStart.unixMillis, accepted);
    // Just over the half second that the manager waits before its first check. The device clock
    // stands still meanwhile, so the full twelve hours remain.
    StepSeconds(0.6f);
    EXPECT_EQ(quests().TimeRemain, std::chrono::hours(12));

    // One second short of the limit: the quest still runs, and the board writes the rest as 0:0:1,
    // without leading zeros.
    clock.nowUnixMillis = accepted + 12 * kHour - 1000;
    StepFrames(2);  // the screens read the time the manager kept in the frame before
    EXPECT_TRUE(quests().IsQuestEnable);
    EXPECT_EQ(ui().headQuestBoard->text, "the remaining time: 0:0:1");
    EXPECT_EQ(renewed, 0);

    // The limit itself counts as run out: with exactly twelve hours gone nothing remains, and the
    // quest is renewed. The first check is long past, so a single step is enough.
    clock.nowUnixMillis = accepted + 12 * kHour;
    Step();
    EXPECT_EQ(renewed, 1);
    EXPECT_TRUE(quests().IsNewQuest);
    EXPECT_FALSE(quests().IsQuestEnable);
    EXPECT_EQ(quests().timeStart.unixMillis, clock.nowUnixMillis);
    EXPECT_EQ(ui().headQuestBoard->text, "new task!");
    EXPECT_TRUE(Shown(ui().newQuestIcon));
    // The event belongs to the class and outlives this test, while the handler refers to the local
    // counter; it must be removed before the counter goes.
    QuestManager::RenewQuestEvent.Unsubscribe(token);
}

// A quest can wait on the board for days; accepting it must not renew it in the same frame.
TEST_F(QuestManagerTest, AQuestAcceptedLongAfterItsDrawIsKept) {
    // Exactly the quest's lifetime, an hour more, and far more. Measured from the draw, each of
    // these would already have run out when the player accepts.
    for (std::int64_t waited : {12 * kHour, 13 * kHour, 400 * kHour}) {
        SCOPED_TRACE(waited / kHour);
        Load();
        ASSERT_TRUE(quests().IsNewQuest);
        clock.nowUnixMillis += waited;
        // Lets the first check pass while the quest is still unaccepted, so that accepting meets a
        // timer that is already being checked.
        StepSeconds(0.6f);
        // Accepts through the board, as a player does, rather than by calling the manager.
        ui().ShowQuestBoard();
        ui().AcceptQuest();
        StepSeconds(1);
        EXPECT_TRUE(quests().IsQuestEnable) << "the accept is kept";
        EXPECT_FALSE(quests().IsNewQuest);
        EXPECT_EQ(quests().currentQuestName, "KillQuest");
        EXPECT_EQ(trace.find("\"action\":\"expire\""), std::string::npos);
        EXPECT_GT(quests().TimeRemain, std::chrono::hours(11));
        Reload();
        StepSeconds(1);
        EXPECT_TRUE(quests().IsQuestEnable) << "and survives a restart";
        // Back to a fresh, unaccepted quest for the next case.
        std::error_code ec;
        FileWriter::Flush();  // a save still on its way would bring the file back
        // With an error code given, a failed removal does not throw.
        std::filesystem::remove(SaveLoadManager::QuestFilePath(), ec);
    }
}

TEST_F(QuestManagerTest, AQuestThatWasNeverAcceptedNeverExpires) {
    Load();
    clock.nowUnixMillis += 400 * kHour;
    StepSeconds(1);
    EXPECT_TRUE(quests().IsNewQuest);
    // The start still holds the moment of the draw: waiting neither renews the quest nor moves its
    // start time.
    EXPECT_EQ(quests().timeStart.unixMillis, kQuestNoon);
}

TEST_F(QuestManagerTest, AStaleAcceptedQuestIsRenewedHalfASecondAfterTheSceneStarts) {
    Load();
    ASSERT_TRUE(quests().AcceptQuest());
    clock.nowUnixMillis += 13 * kHour;
    Reload();
    EXPECT_TRUE(quests().IsQuestEnable) << "the first check waits half a second";
    // The quest is an hour overdue, yet the time left reads zero and not the minus one hour that
    // 12 - 13 would give.
    EXPECT_EQ(quests().TimeRemain.count(), 0);
    StepSeconds(0.5f);
    EXPECT_FALSE(quests().IsQuestEnable);
    EXPECT_TRUE(quests().IsNewQuest);
    EXPECT_EQ(quests().timeStart.unixMillis, clock.nowUnixMillis);
}

TEST_F(QuestManagerTest, AStartTimeAheadOfTheClockRestartsTheTimer) {
    Load();
    ASSERT_TRUE(quests().AcceptQuest());
    clock.nowUnixMillis -= 30 * 24 * kHour;  // the device clock was set back a month
    StepSeconds(0.6f);
    EXPECT_TRUE(quests().IsQuestEnable);
    // Left alone, the start would lie 720 hours ahead and the quest would run for 732. It moves to
    // the present reading instead, and the quest stays accepted.
    EXPECT_EQ(quests().timeStart.unixMillis, clock.nowUnixMillis);
    clock.nowUnixMillis += 12 * kHour;
    Step();
    EXPECT_TRUE(quests().IsNewQuest) << "the quest can run out again";
}

// One quest and the exact sentence expected for it; what only labels a failure.
struct SentenceCase {
    const char* what;
    Prefab questTemplate;
    // Progress put into the quest before its sentence is built. The sentences for Require::All
    // show it in brackets, even when it is 0; those for Turn and Streak leave it out.
    std::int32_t stored;
    const char* sentence;
};

// The words are the scene data's, as the player reads them.
TEST_F(QuestManagerTest, SentencesJoinTheWordsExactly) {
    const SentenceCase cases[] = {
        {"kill, All, Ranger, progress 4",
         QuestTemplate<KillQuestController>("Q",
                                            [](auto& q) {
                                                // No quest of this kind has been completed, so the
                                                // sentence shows this start value as the target.
                                                q.startValue = 15;
                                                q.typeEnemy = TypeEnemy::Ranger;
                                            }),
         4, "Defeat 15 Ranger enemies (4)"},
        {"kill, Turn, Melee",
         QuestTemplate<KillQuestController>("Q", [](auto& q) { q.require = Require::Turn; }), 0,
         "Defeat 10 Melee enemies in a single run"},
        {"kill, Streak, any enemy",
         QuestTemplate<KillQuestController>("Q",
                                            [](auto& q) {
                                                q.require = Require::Streak;
                                                q.typeEnemy = TypeEnemy::None;
                                            }),
         0, "Defeat a streak of 10 enemies"},
        {"no-kill has no space before its body", QuestTemplate<NoneKillQuestController>("Q"), 7,
         "Hop 10 rows without defeating anyone (7)"},
        {"collect, Mana, Desert, Turn",
         QuestTemplate<CollectQuestController>("Q",
                                               [](auto& q) {
                                                   q.powerUpType = PowerUp::ManaPower;
                                                   q.place = MapName::Desert;
                                                   q.require = Require::Turn;
                                               }),
         0, "Collect 10A Magic potion ToDesert in a single run"},
        {"collect, any power-up, any map",
         QuestTemplate<CollectQuestController>("Q", [](auto& q) { q.place = MapName::None; }), 2,
         "Collect 10A power-ups on any map (2)"},
        {"over, distance, Streak",
         QuestTemplate<OverQuestController>("Q",
                                            [](auto& q) {
                                                q.typeOver = TypeOver::Distance;
                                                // For a distance quest Streak reads "in a single
                                                // run", the ending that Turn gives to kill and
                                                // collect quests.
                                                q.require = Require::Streak;
                                            }),
         0, "Gather 10 rows of distance in a single run"},
        {"over, experience, All", QuestTemplate<OverQuestController>("Q"), 0, "Gather 10 experience (0)"},
    };
    for (const SentenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Load({c.questTemplate});
        // Set after Load, so neither a draw nor a quest file left by the case before decides the
        // number in the sentence.
        quests().currentQuestIndex = c.stored;
        EXPECT_EQ(quests().QuestText(quests().currentTypeQuest), c.sentence);
    }
    EXPECT_EQ(QuestManager::translation(5), "Potion of slow bleeding");
    // An index that has no word gives an empty text.
    EXPECT_EQ(QuestManager::translation(6), "");
}

TEST_F(QuestManagerTest, RewardsLieInTheirRangeAndArePaidIntoTheBalance) {
    Load();
    const std::int32_t before = CoinManager::Instance->Coins();
    std::int64_t paid = 0;
    std::set<std::int32_t> seen;
    // The range holds 25 values, 5 to 29. If they are equally likely, 300 draws miss a given end
    // about once in 200,000 runs, so both ends can be demanded below.
    for (int i = 0; i < 300; ++i) {
        // Each call both draws a reward and pays it, so it is called once per pass and its result
        // kept.
        const std::int32_t r = quests().Reward();
        ASSERT_GE(r, 5);
        ASSERT_LT(r, 30);
        seen.insert(r);
        paid += r;
    }
    EXPECT_TRUE(seen.count(5));
    EXPECT_TRUE(seen.count(29));
    EXPECT_EQ(CoinManager::Instance->Coins(), before + paid);
}

TEST_F(QuestManagerTest, TheQuestFileKeepsTheStateAndTheInstantAcrossATimeZoneChange) {
    Load({QuestTemplate<KillQuestController>("KillQuest"), QuestTemplate<OverQuestController>("OverQuest")});
    ASSERT_TRUE(quests().AcceptQuest());
    // Every number differs from the others, so two fields swapped in the file would show up in the
    // comparison.
    quests().currentQuestIndex = 6;
    quests().CountKillQuest = 2;
    quests().CountNoneKillQuest = 3;
    quests().CountCollectQuest = 4;
    quests().CountOverQuest = 5;
    // Accepting saved the quest before these fields were changed; without this second save Reload
    // would bring back the earlier numbers.
    ASSERT_TRUE(SaveLoadManager::SaveQuest(quests()));
    const QuestData saved = quests().BuildQuestData();

    clock.offsetMinutes = -300;  // the device moved from UTC+1 to UTC-5
    Reload();
    QuestData loaded = quests().BuildQuestData();
    EXPECT_EQ(loaded.timeStart.unixMillis, saved.timeStart.unixMillis) << "the same instant";
    EXPECT_EQ(loaded.timeStart.utcOffsetMinutes, -300) << "read in the new zone";
    // The instant was compared above. The offset differs on purpose, so the start time is made
    // equal before the records are compared whole.
    loaded.timeStart = saved.timeStart;
    EXPECT_EQ(loaded, saved);
    EXPECT_TRUE(quests().IsQuestEnable);
    // Each completed quest of a kind adds 5 to the start value of 10: two kill quests give 10 + 2
    // * 5 = 20, five over quests 10 + 5 * 5 = 35.
    EXPECT_EQ(quests().CurrentTarget(), quests().currentTypeQuest == TypeQuest::Kill ? 20 : 35)
        << "the target follows the completed count of the kind";
}

TEST_F(QuestManagerTest, ADamagedQuestFileIsKeptAsideAndANewQuestStarts) {
    // The damaged file must be in place before Load reads it, so the test makes the folder itself.
    std::filesystem::create_directories(Storage::DataDir());
    std::string error;
    ASSERT_TRUE(Storage::WriteFileAtomic(SaveLoadManager::QuestFilePath(), "\x00\x01 not a quest", &error));
    Load();
    EXPECT_TRUE(quests().IsNewQuest);
    EXPECT_EQ(quests().currentQuestName, "KillQuest");
    int files = 0;
    FileWriter::Flush();
    // rfind from position 0 asks whether the name starts with "quest", which counts both the live
    // file and the renamed one.
    for (const auto& e : std::filesystem::directory_iterator(Storage::DataDir()))
        files += e.path().filename().string().rfind("quest", 0) == 0;
    EXPECT_EQ(files, 2) << "the new quest file and the damaged one, kept aside";
    EXPECT_FALSE(SaveLoadManager::LoadQuest(quests())) << "the new file reads back";
}

TEST_F(QuestManagerTest, AStoredQuestWithNoTemplateIsReplacedAndTheCountsStay) {
    Load({QuestTemplate<KillQuestController>("OldQuest")});
    // Set before accepting, because that call writes the file from which the next Load takes the
    // count.
    quests().CountKillQuest = 3;
    ASSERT_TRUE(quests().AcceptQuest());  // saves
    Load({QuestTemplate<KillQuestController>("NewQuest")});
    EXPECT_EQ(quests().currentQuestName, "NewQuest");
    EXPECT_TRUE(quests().IsNewQuest);
    EXPECT_EQ(quests().CountKillQuest, 3);
    // The count outlives the lost template: 10 + 3 * 5 = 25.
    EXPECT_EQ(quests().CurrentTarget(), 25);
    EXPECT_TRUE(Log::Contains("matches no quest template"));
}

TEST_F(QuestManagerTest, ASecondManagerReplacesTheFirst) {
    Load();
    GameObject* second = scene->CreateObject("QuestManager2");
    auto* m = second->AddComponent<QuestManager>();
    // The newcomer takes over as soon as it is added; the old object goes only by the next frame,
    // hence the step before the search.
    EXPECT_EQ(QuestManager::Instance, m);
    StepFrames(1);
    EXPECT_EQ(scene->Find("QuestManager"), nullptr);
}

}  // namespace
// The data check refuses this; built in code, the engine still destroys it safely: the second
// manager's wake-up asks to destroy the object that is being woken.
TEST_F(QuestManagerTest, TwoManagersOnOneObjectAreDestroyedSafely) {
    Load();
    GameObject* twins = scene->CreateObject("Twins");
    // Adding to an inactive object holds back the wake-ups, so both managers are in place when
    // SetActive(true) wakes them.
    twins->SetActive(false);
    twins->AddComponent<QuestManager>();
    twins->AddComponent<QuestManager>();
    // The reference turns false once the object is destroyed, when the plain pointer may no longer
    // be used.
    Ref<GameObject> alive = twins;
    twins->SetActive(true);
    StepFrames(3);
    EXPECT_FALSE(alive);
    // The twins had already displaced the manager made by Load, so none is left once they are
    // gone.
    EXPECT_EQ(QuestManager::Instance, nullptr);
}

}  // namespace vorna
