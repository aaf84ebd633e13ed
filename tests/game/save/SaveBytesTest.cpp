// The exact bytes of both save files, and reading them back.
#include "SaveTestSupport.h"

#include "game/save/SaveCodec.h"

namespace vorna::savetest {
namespace {

// Lists, piece by piece, the bytes SaveCodec must write for a player and for a quest, then decodes
// the result and expects the original record back. The expected strings are joined in file order
// from shared prefixes, length-prefixed names and little-endian numbers, so one shifted byte fails
// the whole comparison. Object ids tie the pieces together and depend on what was written before
// them. The last test lists no bytes and checks only that extreme values survive encoding and
// decoding.
const std::string kHeader = Hex("00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00");
const std::string kLibrary = Hex("0C 02 00 00 00") + Lps("Vorna");

// Leaves bestCoin at its default and gives the branches 4, 1, 0, 3 and 1 skills, so an untouched
// number and an empty array are both part of the listing.
PlayerData SamplePlayer() {
    PlayerData p;
    p.currentXP = 120;
    p.level = 3;
    p.bestDistance = 456;
    p.bestXP = 789;
    p.bestStreak = 12;
    p.skillPoint = 2;
    p.branches = {{{2, 1, 0, 0}, {2}, {}, {1, 0, 2}, {0}}};
    return p;
}

TEST(SaveBytes, PlayerFileIsTheListedRecord) {
    std::string expected =
        kHeader + kLibrary + Hex("05 01 00 00 00") + Lps("PlayerData") + Hex("0C 00 00 00");
    // This order governs the rest of the record: type bytes, values and array references all
    // follow it, and the count 0C before it must equal these twelve names.
    for (const char* name : {"currentXP", "level", "bestDistance", "bestXP", "bestCoin", "bestStreak",
                             "skillPoint", "Branch0", "Branch1", "Branch2", "Branch3", "Branch4"})
        expected += Lps(name);
    // One byte per member, in name order: seven numbers, then five branches.
    expected += Hex("00 00 00 00 00 00 00 07 07 07 07 07");
    expected += Hex("08 08 08 08 08 08 08 08 08 08 08 08");
    expected += Hex("02 00 00 00");
    expected += I32(120) + I32(3) + I32(456) + I32(789) + I32(0) + I32(12) + I32(2);
    // The record holds only references to the branches. The arrays come after it under the same
    // ids, so Branch2 is 09 05 here and 0F 05 below.
    expected += Hex("09 03 00 00 00  09 04 00 00 00  09 05 00 00 00  09 06 00 00 00  09 07 00 00 00");
    // Branch0 with four skills, the first unlocked and selected, the second unlocked.
    expected += Hex("0F 03 00 00 00 04 00 00 00 08 02 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00");
    expected += Hex("0F 04 00 00 00 01 00 00 00 08 02 00 00 00");
    expected += Hex("0F 05 00 00 00 00 00 00 00 08");  // a branch without skills
    expected += Hex("0F 06 00 00 00 03 00 00 00 08 01 00 00 00 00 00 00 00 02 00 00 00");
    expected += Hex("0F 07 00 00 00 01 00 00 00 08 00 00 00 00");
    expected += Hex("0B");

    const std::string bytes = SaveCodec::EncodePlayer(SamplePlayer());
    // The first pieces are checked on their own so that a failure points at the spot. The header
    // takes 17 bytes, the library record 5 more plus 6 for its name, which puts the class record
    // at 17 + 5 + 6 = 28.
    EXPECT_EQ(bytes.substr(0, 17), kHeader);
    EXPECT_EQ(bytes.substr(17 + 5, 6), Lps("Vorna"));
    EXPECT_EQ(bytes.substr(28, 6 + 10 + 4), Hex("05 01 00 00 00 0A") + "PlayerData" + Hex("0C 00 00 00"));
    EXPECT_EQ(bytes, expected);

    FixedDeviceClock clock;
    SaveCodec::Decoded d = SaveCodec::Decode(bytes, clock);
    ASSERT_EQ(d.kind, SaveCodec::Decoded::Kind::Player) << d.error;
    EXPECT_EQ(d.player, SamplePlayer());
}

std::string QuestPrefix() {
    std::string s = kHeader + kLibrary + Hex("05 01 00 00 00") + Lps("QuestData") + Hex("0B 00 00 00");
    for (const char* name : {"questName", "typeQuest", "timeStart", "isComplete", "isNew", "isQuestEnable",
                             "currentValue", "countKill", "countNoneKill", "countCollect", "countOver"})
        s += Lps(name);
    // Eleven bytes for eleven members. The second, 04, marks typeQuest, which is why its class
    // name and library id 2 come next, ahead of the nine bytes for timeStart, the flags and the
    // counters.
    s += Hex("01 04 00 00 00 00 00 00 00 00 00");
    s += Lps("TypeQuest") + Hex("02 00 00 00") + Hex("0D 01 01 01 08 08 08 08 08");
    s += Hex("02 00 00 00");
    return s;
}

// The id is a parameter because it depends on whether the quest name took one first: 4 after a
// name, 3 without.
std::string TypeQuestRecord(int id, int value) {
    return Hex("05") + I32(id) + Lps("TypeQuest") + Hex("01 00 00 00") + Lps("value__") +
           Hex("00 08 02 00 00 00") + I32(value);
}

// 2026-12-23 12:05:00 UTC as kind-local ticks.
const std::string kNoonTicks = Hex("00 3E 0C F8 EC 60 DF 88");

TEST(SaveBytes, QuestFileIsTheListedRecord) {
    FixedDeviceClock clock;
    // The stored ticks stand for the UTC instant, so this offset must not show in the expected
    // bytes. It does become part of the decoded time, so decoding needs the same clock for the
    // records to compare equal.
    clock.offsetMinutes = 60;
    QuestData q;
    q.questName = "KillMelee";
    q.typeQuest = TypeQuest::Collect;
    q.timeStart = DateTime::FromUnixMillis(kNoonUnixMillis, clock);
    q.isComplete = true;
    q.isNew = false;
    q.isQuestEnable = true;
    q.currentValue = 4;
    q.countKill = 1;
    q.countNoneKill = 2;
    q.countCollect = 3;
    q.countOver = 5;

    const std::string expected = QuestPrefix() + Hex("06 03 00 00 00") + Lps("KillMelee") +
                                 TypeQuestRecord(4, 2) + kNoonTicks + Hex("01 00 01") + I32(4) + I32(1) +
                                 I32(2) + I32(3) + I32(5) + Hex("0B");
    const std::string bytes = SaveCodec::EncodeQuest(q);
    EXPECT_EQ(bytes, expected);

    SaveCodec::Decoded d = SaveCodec::Decode(bytes, clock);
    ASSERT_EQ(d.kind, SaveCodec::Decoded::Kind::Quest) << d.error;
    EXPECT_EQ(d.quest, q);
}

TEST(SaveBytes, NullQuestNameTakesNoIdSoTheKindGetsId3) {
    FixedDeviceClock clock;
    QuestData q;
    q.typeQuest = TypeQuest::Over;
    q.timeStart = DateTime::FromUnixMillis(kNoonUnixMillis, clock);
    // A single 0A stands where the string record would be, and the kind moves up to id 3 with
    // value 3 for Over.
    const std::string expected = QuestPrefix() + Hex("0A") + TypeQuestRecord(3, 3) + kNoonTicks +
                                 Hex("00 00 00") + I32(0) + I32(0) + I32(0) + I32(0) + I32(0) + Hex("0B");
    const std::string bytes = SaveCodec::EncodeQuest(q);
    EXPECT_EQ(bytes, expected);

    SaveCodec::Decoded d = SaveCodec::Decode(bytes, clock);
    ASSERT_EQ(d.kind, SaveCodec::Decoded::Kind::Quest) << d.error;
    EXPECT_FALSE(d.quest.questName.has_value());
    EXPECT_EQ(d.quest, q);
}

TEST(SaveBytes, ExtremeValuesRoundTrip) {
    FixedDeviceClock clock;
    PlayerData p;
    p.currentXP = INT32_MIN;
    p.level = INT32_MAX;
    p.bestCoin = -1;
    // 300 elements need a second byte in the array's count, 2C 01 00 00.
    p.branches[4] = std::vector<std::int32_t>(300, 2);
    SaveCodec::Decoded d = SaveCodec::Decode(SaveCodec::EncodePlayer(p), clock);
    ASSERT_EQ(d.kind, SaveCodec::Decoded::Kind::Player) << d.error;
    EXPECT_EQ(d.player, p);

    QuestData q;
    q.questName = std::string(200, 'x') + "\xC3\xA9";  // a name longer than one length byte, not ASCII
    q.timeStart = DateTime::FromUnixMillis(-62135596800000, clock);  // 0001-01-01
    d = SaveCodec::Decode(SaveCodec::EncodeQuest(q), clock);
    ASSERT_EQ(d.kind, SaveCodec::Decoded::Kind::Quest) << d.error;
    EXPECT_EQ(d.quest, q);
}

}  // namespace
}  // namespace vorna::savetest
