// `--dump-save`: a save file as JSON, or a clear error and status 2.
#include "SaveTestSupport.h"

#include "game/save/SaveCodec.h"
#include "game/save/SaveDump.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace vorna::savetest {
namespace {

// Runs SaveDump on files written straight into the test folder and checks its three outputs:
// status, JSON text and error text. Each call to Dump starts with empty streams, so a check sees
// only what the latest call printed. The last test needs no files and checks the conversion
// between instants and local time that the dumped timeStart relies on.
class SaveDumpTest : public SaveFolderTest {
protected:
    int Dump(const std::filesystem::path& file) {
        out.str("");
        err.str("");
        return SaveDump::DumpSaveAsJson(file, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(SaveDumpTest, PrintsTheRecordOfEitherClass) {
    QuestData q;
    q.questName = "KillMelee";
    q.typeQuest = TypeQuest::Over;
    q.timeStart = DateTime::Now(clock);
    q.isNew = true;
    q.countKill = 3;
    WriteAll(dir / "quest.sav", SaveCodec::EncodeQuest(q));
    ASSERT_EQ(Dump(dir / "quest.sav"), 0) << err.str();
    nlohmann::json j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["class"], "QuestData");
    EXPECT_EQ(j["questName"], "KillMelee");
    EXPECT_EQ(j["typeQuest"], "Over");
    EXPECT_EQ(j["timeStart"], "2026-12-23T13:05:00+01:00");
    EXPECT_EQ(j["isNew"], true);
    EXPECT_EQ(j["isComplete"], false);
    EXPECT_EQ(j["countKill"], 3);
    EXPECT_TRUE(err.str().empty());

    PlayerData p;
    p.level = 8;
    // Only Branch1 is filled, so the checks below also show that an empty branch is printed as an
    // empty array and not left out.
    p.branches[1] = {2, 1};
    WriteAll(dir / "Ayla.sav", SaveCodec::EncodePlayer(p));
    ASSERT_EQ(Dump(dir / "Ayla.sav"), 0) << err.str();
    j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["class"], "PlayerData");
    EXPECT_EQ(j["level"], 8);
    EXPECT_EQ(j["Branch1"], nlohmann::json::parse("[2, 1]"));
    EXPECT_EQ(j["Branch0"], nlohmann::json::array());
}

TEST_F(SaveDumpTest, DamagedOrMissingFilesAreAnErrorAndLeftAlone) {
    // 40 bytes end inside the class name: the class record starts at 28, its length byte is at 33,
    // and only 6 of the 10 letters of PlayerData remain. That is why the message speaks of length
    // 10.
    const std::string cut = SaveCodec::EncodePlayer(PlayerData{}).substr(0, 40);
    WriteAll(dir / "Ayla.sav", cut);
    EXPECT_EQ(Dump(dir / "Ayla.sav"), 2);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find("is not a save file of this game: the length 10 of a class name"),
              std::string::npos)
        << err.str();
    // Dumping must not rename or rewrite a damaged file, unlike loading through SaveLoadManager,
    // which moves it aside.
    EXPECT_EQ(ReadAll(dir / "Ayla.sav"), cut);

    EXPECT_EQ(Dump(dir / "nobody.sav"), 2);
    EXPECT_NE(err.str().find("cannot read save file"), std::string::npos) << err.str();
    // A folder given as the path must also end in status 2.
    EXPECT_EQ(Dump(dir), 2);
}

TEST(DateTimeLocal, ReadsTheInstantInItsZone) {
    FixedDeviceClock clock;
    clock.offsetMinutes = 330;  // UTC+05:30
    EXPECT_EQ(DateTime::FromUnixMillis(kNoonUnixMillis + 7, clock).ToIso8601(),
              "2026-12-23T17:35:00.007+05:30");
    // One millisecond before the epoch is 23:59:59.999 UTC on the day before, and 210 minutes less
    // gives 20:29:59.999. Rounding towards zero would land on the wrong second.
    clock.offsetMinutes = -210;
    EXPECT_EQ(DateTime::FromUnixMillis(-1, clock).ToIso8601(), "1969-12-31T20:29:59.999-03:30");
    // The clock is still at -210 minutes, so 08:35 local is 12:05 UTC.
    DateTime::Parts local{2026, 12, 23, 8, 35, 0, 0};
    EXPECT_EQ(DateTime::FromLocalParts(local, clock).unixMillis, kNoonUnixMillis);
}

}  // namespace
}  // namespace vorna::savetest
