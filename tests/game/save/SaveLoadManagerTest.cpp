// The save files on disk: one per character plus the shared quest file, atomic replacement, and
// what happens to files that are damaged, foreign or cannot be written.
#include "SaveTestSupport.h"
#include "support/NoNewFiles.h"

#include <cctype>

#include "game/save/SaveCodec.h"
#include "game/save/SaveLoadManager.h"

namespace vorna::savetest {
namespace {

class SaveLoadManagerTest : public SaveFolderTest {};

TEST_F(SaveLoadManagerTest, PlayerRecordRoundTripsThroughItsFile) {
    FakePlayer player;
    player.currentXP = 40;
    player.level = 5;
    player.bestDistance = 321;
    player.bestXP = 99;
    player.bestStreak = 7;
    FakeSkillTree tree;
    tree.points = 3;
    tree.branches = {"SUL", "S", "", "LsU", "UUUUUS"};  // a node selected but not bought counts as locked

    EXPECT_FALSE(SaveLoadManager::LoadPlayer("Ayla").has_value());
    ASSERT_TRUE(SaveLoadManager::SavePlayer(&player, tree, "Ayla"));
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Ayla.sav"});

    std::optional<PlayerData> loaded = SaveLoadManager::LoadPlayer("Ayla");
    ASSERT_TRUE(loaded.has_value());
    PlayerData expected;
    expected.currentXP = 40;
    expected.level = 5;
    expected.bestDistance = 321;
    expected.bestXP = 99;
    expected.bestStreak = 7;
    expected.skillPoint = 3;
    expected.branches = {{{2, 1, 0}, {2}, {}, {0, 0, 1}, {1, 1, 1, 1, 1, 2}}};
    EXPECT_EQ(*loaded, expected);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SaveLoadManagerTest, CharactersKeepTheirOwnFilesAndShareTheQuestFile) {
    FakePlayer a, b;
    a.level = 2;
    b.level = 9;
    FakeSkillTree ta, tb;
    ta.branches[0] = "S";
    tb.branches[0] = "SUU";
    ASSERT_TRUE(SaveLoadManager::SavePlayer(&a, ta, "Ayla"));
    ASSERT_TRUE(SaveLoadManager::SavePlayer(&b, tb, "Borin"));
    FakeQuestManager quests;
    quests.state.questName = "Collect10";
    ASSERT_TRUE(SaveLoadManager::SaveQuest(quests));
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"Ayla.sav", "Borin.sav", "quest.sav"}));

    b.level = 10;
    ASSERT_TRUE(SaveLoadManager::SavePlayer(&b, tb, "Borin"));
    EXPECT_EQ(SaveLoadManager::LoadPlayer("Ayla")->level, 2);
    EXPECT_EQ(SaveLoadManager::LoadPlayer("Ayla")->branches[0], std::vector<std::int32_t>{2});
    EXPECT_EQ(SaveLoadManager::LoadPlayer("Borin")->level, 10);
    EXPECT_EQ(SaveLoadManager::LoadPlayer("Borin")->branches[0], (std::vector<std::int32_t>{2, 1, 1}));
}

TEST_F(SaveLoadManagerTest, SavingWithoutAPlayerKeepsTheStoredProgress) {
    FakeSkillTree tree;
    tree.points = 4;
    tree.branches = {"S", "S", "", "", ""};

    // From the skill screen before any record exists: a fresh level-1 character.
    ASSERT_TRUE(SaveLoadManager::SavePlayer(nullptr, tree, "Ayla"));
    PlayerData fresh = *SaveLoadManager::LoadPlayer("Ayla");
    EXPECT_EQ(fresh.level, 1);
    EXPECT_EQ(fresh.currentXP, 0);

    FakePlayer player;
    player.currentXP = 70;
    player.level = 6;
    player.bestDistance = 500;
    player.bestXP = 300;
    player.bestStreak = 11;
    ASSERT_TRUE(SaveLoadManager::SavePlayer(&player, tree, "Ayla"));

    // A purchase on the skill screen: new points and branches, the progress as stored.
    tree.points = 1;
    tree.branches = {"SU", "S", "U", "", "L"};
    ASSERT_TRUE(SaveLoadManager::SavePlayer(nullptr, tree, "Ayla"));
    PlayerData after = *SaveLoadManager::LoadPlayer("Ayla");
    EXPECT_EQ(after.currentXP, 70);
    EXPECT_EQ(after.level, 6);
    EXPECT_EQ(after.bestDistance, 500);
    EXPECT_EQ(after.bestXP, 300);
    EXPECT_EQ(after.bestStreak, 11);
    EXPECT_EQ(after.skillPoint, 1);
    EXPECT_EQ(after.branches, (std::array<std::vector<std::int32_t>, 5>{{{2, 1}, {2}, {1}, {}, {0}}}));
}

TEST_F(SaveLoadManagerTest, QuestStartTimeIsTheSameInstantAfterAChangeOfTimeZone) {
    FakeQuestManager quests;
    EXPECT_TRUE(SaveLoadManager::LoadQuest(quests));  // no file: draw a new quest
    EXPECT_EQ(quests.applied, 0);

    quests.state.questName = "KillRanger";
    quests.state.typeQuest = TypeQuest::NoneKill;
    quests.state.timeStart = DateTime::Now(clock);  // 13:05 in a zone one hour east of UTC
    quests.state.isNew = true;
    quests.state.currentValue = 6;
    quests.state.countOver = 2;
    ASSERT_TRUE(SaveLoadManager::SaveQuest(quests));
    const QuestData saved = quests.state;

    clock.offsetMinutes = -300;  // the phone travels five hours west of UTC
    FakeQuestManager later;
    EXPECT_FALSE(SaveLoadManager::LoadQuest(later));
    EXPECT_EQ(later.applied, 1);
    EXPECT_EQ(later.state.timeStart.unixMillis, saved.timeStart.unixMillis);
    EXPECT_EQ(later.state.timeStart.ToIso8601(), "2026-12-23T07:05:00-05:00");
    QuestData expected = saved;
    expected.timeStart.utcOffsetMinutes = -300;
    EXPECT_EQ(later.state, expected);
}

TEST_F(SaveLoadManagerTest, UnusableFilesAreKeptAsideLoggedAndAnsweredAsMissing) {
    clock.nowUnixMillis = 1'798'027'500'000;
    const std::string stamp = "20261223-120500";  // the moment, in UTC
    const std::string good = SaveCodec::EncodePlayer(PlayerData{});
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage", "not a save file"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"a quest record", SaveCodec::EncodeQuest(QuestData{})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Log::StartCapture();
        WriteAll(dir / "Ayla.sav", c.bytes);
        EXPECT_FALSE(SaveLoadManager::LoadPlayer("Ayla").has_value());
        EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Ayla.sav.damaged-" + stamp});
        EXPECT_EQ(ReadAll(dir / ("Ayla.sav.damaged-" + stamp)), c.bytes);
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_NE(Log::Captured()[0].find("Ayla.sav is unusable"), std::string::npos) << Log::Captured()[0];
        EXPECT_NE(Log::Captured()[0].find("kept as " + (dir / ("Ayla.sav.damaged-" + stamp)).string() + ","),
                  std::string::npos)
            << Log::Captured()[0];
    }

    // A quest file holding a player record: a new quest is drawn, the file is kept aside.
    WriteAll(dir / "quest.sav", good);
    FakeQuestManager quests;
    EXPECT_TRUE(SaveLoadManager::LoadQuest(quests));
    EXPECT_EQ(quests.applied, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / ("quest.sav.damaged-" + stamp)));
    EXPECT_TRUE(Log::Contains("it holds a PlayerData record"));

    // More damaged files within the same second, beside copies an older version left: none
    // replaces another.
    for (int n = 1; n <= 999; ++n) WriteAll(dir / ("quest.sav.damaged-" + std::to_string(n)), "old");
    for (int i = 0; i < 3; ++i) {
        WriteAll(dir / "quest.sav", "damaged " + std::to_string(i));
        EXPECT_TRUE(SaveLoadManager::LoadQuest(quests));
    }
    EXPECT_EQ(ReadAll(dir / ("quest.sav.damaged-" + stamp)), good);
    for (int i = 0; i < 3; ++i) {
        const std::filesystem::path kept = dir / ("quest.sav.damaged-" + stamp + "-" + std::to_string(i + 2));
        EXPECT_EQ(ReadAll(kept), "damaged " + std::to_string(i));
        EXPECT_TRUE(Log::Contains("kept as " + kept.string() + ","));
    }
    EXPECT_EQ(ReadAll(dir / "quest.sav.damaged-999"), "old");
}

TEST_F(SaveLoadManagerTest, AFailedWriteIsLoggedAndKeepsTheOldFile) {
    FakePlayer player;
    player.level = 4;
    FakeSkillTree tree;
    ASSERT_TRUE(SaveLoadManager::SavePlayer(&player, tree, "Ayla"));
    ASSERT_TRUE(FileWriter::Flush());
    const std::string before = ReadAll(dir / "Ayla.sav");
    // The quest record is saved once before the disk is full (and its file taken away again): the
    // undefined-behaviour sanitizer checks an object's type the first time it meets it with a pipe
    // of its own, which no new file allows.
    FakeQuestManager quests;
    ASSERT_TRUE(SaveLoadManager::SaveQuest(quests));
    ASSERT_TRUE(FileWriter::Flush());
    std::filesystem::remove(dir / "quest.sav");

    // The disk takes no new file.
    {
        NoNewFiles full;
        player.level = 5;
        EXPECT_TRUE(SaveLoadManager::SavePlayer(&player, tree, "Ayla"));  // handed to the writer
        EXPECT_FALSE(FileWriter::Flush());
        quests.state.questName = "later";
        EXPECT_TRUE(SaveLoadManager::SaveQuest(quests));
        EXPECT_FALSE(FileWriter::Flush());
    }
    EXPECT_TRUE(Log::Contains("could not save"));
    EXPECT_EQ(ReadAll(dir / "Ayla.sav"), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "quest.sav"));

    // The next save works again once the obstacle is gone.
    EXPECT_TRUE(SaveLoadManager::SavePlayer(&player, tree, "Ayla"));
    EXPECT_TRUE(FileWriter::Flush());
    EXPECT_EQ(SaveLoadManager::LoadPlayer("Ayla")->level, 5);
    EXPECT_EQ(SaveCodec::Decode(ReadAll(dir / "Ayla.sav"), DeviceClock::Current()).player.level, 5);
}

TEST_F(SaveLoadManagerTest, CharacterNamesCannotLeaveTheDataFolder) {
    FakeSkillTree tree;
    FakePlayer player;
    const char* names[] = {"../evil", "a/b", "a%2Fb", "..", "a\\b", ".hidden", "Zoë the Brave"};
    for (const char* name : names) {
        player.level = int(std::string_view(name).size());
        ASSERT_TRUE(SaveLoadManager::SavePlayer(&player, tree, name)) << name;
        std::filesystem::path path = SaveLoadManager::PlayerFilePath(name);
        EXPECT_EQ(path.parent_path(), dir) << name;
    }
    for (const char* name : names)
        EXPECT_EQ(SaveLoadManager::LoadPlayer(name)->level, int(std::string_view(name).size())) << name;
    EXPECT_EQ(FilesInDir().size(), std::size(names));  // each name its own file, all inside the folder
    EXPECT_EQ(SaveLoadManager::SafeFileStem("Zoë the Brave"), "Zoë the Brave");
    EXPECT_EQ(SaveLoadManager::SafeFileStem("../evil"), "%2E.%2Fevil");
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "evil.sav"));
}

// A character called like the quest file, in any case, must not share it: the two records would
// overwrite each other at every start.
TEST_F(SaveLoadManagerTest, NoCharacterNameMapsOntoTheQuestFile) {
    FakeQuestManager quests;
    quests.state.questName = "Collect10";
    quests.state.currentValue = 7;
    ASSERT_TRUE(SaveLoadManager::SaveQuest(quests));
    FakeSkillTree tree;
    FakePlayer player;
    const char* names[] = {"quest", "Quest", "QUEST", "%71uest"};
    for (const char* name : names) {
        player.level = int(std::string_view(name).size()) + name[0];
        SCOPED_TRACE(name);
        EXPECT_NE(SaveLoadManager::PlayerFilePath(name), SaveLoadManager::QuestFilePath());
        ASSERT_TRUE(SaveLoadManager::SavePlayer(&player, tree, name));
    }
    FakeQuestManager read;
    ASSERT_FALSE(SaveLoadManager::LoadQuest(read)) << "the quest file is still a quest record";
    EXPECT_EQ(read.state.currentValue, 7);
    for (const char* name : names) {
        ASSERT_TRUE(SaveLoadManager::LoadPlayer(name).has_value()) << name;
        EXPECT_EQ(SaveLoadManager::LoadPlayer(name)->level, int(std::string_view(name).size()) + name[0])
            << name;
    }
    int questFiles = 0;  // also where the file system ignores case
    for (std::string f : FilesInDir()) {
        for (char& c : f) c = char(std::tolower(static_cast<unsigned char>(c)));
        questFiles += f == "quest.sav";
    }
    EXPECT_EQ(questFiles, 1);
    EXPECT_EQ(FilesInDir().size(), std::size(names) + 1);
    // Names that only contain the word keep their plain file names.
    EXPECT_EQ(SaveLoadManager::SafeFileStem("quester"), "quester");
    EXPECT_EQ(SaveLoadManager::SafeFileStem("the quest"), "the quest");
}

}  // namespace
}  // namespace vorna::savetest
