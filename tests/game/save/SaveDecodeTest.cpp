// The reader decodes the binary object format itself: other encodings of our records are read,
// anything else is refused with a reason, and no input makes it read or allocate past the file.
#include "SaveTestSupport.h"

#include "game/save/SaveCodec.h"

namespace vorna::savetest {
namespace {

using Kind = SaveCodec::Decoded::Kind;

const std::string kFullLibrary = "Vorna, Version=1.2.0.0, Culture=neutral, PublicKeyToken=null";

std::string Header(int root) {
    return Hex("00") + I32(root) + Hex("FF FF FF FF 01 00 00 00 00 00 00 00");
}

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

QuestData SampleQuest(const DeviceClock& clock) {
    QuestData q;
    q.questName = "KillMelee";
    q.typeQuest = TypeQuest::Collect;
    q.timeStart = DateTime::FromUnixMillis(kNoonUnixMillis, clock);
    q.isComplete = true;
    q.isQuestEnable = true;
    q.currentValue = 4;
    q.countKill = 1;
    q.countNoneKill = 2;
    q.countCollect = 3;
    q.countOver = 5;
    return q;
}

std::string Int32Member(std::int32_t v) {
    return Hex("08 08") + I32(v);
}  // a typed primitive record

// The player record as another writer may lay it out: the root is not object 1, the library has
// its full name and another id, the class gives no member types (so every value is a typed
// primitive record), members come in another order, one array precedes the root and one is a
// general array record, a null branch stands for an empty one.
std::string PlayerOtherEncoding() {
    std::string s = Header(10) + Hex("0C") + I32(7) + Lps(kFullLibrary);
    s += Hex("0F") + I32(20) + I32(1) + Hex("08") + I32(2);  // Branch1, before the root
    s += Hex("03") + I32(10) + Lps("PlayerData") + I32(12);
    for (const char* name : {"level", "currentXP", "bestDistance", "bestXP", "bestCoin", "bestStreak",
                             "skillPoint", "Branch4", "Branch0", "Branch1", "Branch2", "Branch3"})
        s += Lps(name);
    s += I32(7);
    s += Int32Member(3) + Int32Member(120) + Int32Member(456) + Int32Member(789) + Int32Member(0) +
         Int32Member(12) + Int32Member(2);
    s += Hex("09") + I32(23) + Hex("09") + I32(21) + Hex("09") + I32(20) + Hex("0A") + Hex("09") + I32(22);
    // Branch0 as a general array record: one dimension, primitive 32-bit elements.
    s += Hex("07") + I32(21) + Hex("00") + I32(1) + I32(4) + Hex("00 08") + I32(2) + I32(1) + I32(0) + I32(0);
    s += Hex("0F") + I32(22) + I32(3) + Hex("08") + I32(1) + I32(0) + I32(2);
    s += Hex("0F") + I32(23) + I32(1) + Hex("08") + I32(0);
    s += Hex("0B");
    return s;
}

std::string QuestLayout(int id, int library) {
    std::string s = Hex("05") + I32(id) + Lps("QuestData") + I32(11);
    for (const char* name : {"questName", "typeQuest", "timeStart", "isComplete", "isNew", "isQuestEnable",
                             "currentValue", "countKill", "countNoneKill", "countCollect", "countOver"})
        s += Lps(name);
    s += Hex("01 04 00 00 00 00 00 00 00 00 00") + Lps("TypeQuest") + I32(library) +
         Hex("0D 01 01 01 08 08 08 08 08");
    return s + I32(library);
}

std::string QuestTail(std::string_view ticks) {
    return std::string(ticks) + Hex("01 00 01") + I32(4) + I32(1) + I32(2) + I32(3) + I32(5);
}

const std::string kNoonTicksLocal = Hex("00 3E 0C F8 EC 60 DF 88");
const std::string kNoonTicksUtc = Hex("00 3E 0C F8 EC 60 DF 48");

// The kind's layout comes from an earlier object and is reused by id; the kind has a negative
// id; the name is a string record written later and shared by reference; the time is UTC.
std::string QuestReusedLayout() {
    std::string s = Header(1) + Hex("0C") + I32(5) + Lps(kFullLibrary);
    s += Hex("05") + I32(9) + Lps("TypeQuest") + I32(1) + Lps("value__") + Hex("00 08") + I32(5) + I32(0);
    s += QuestLayout(1, 5);
    s += Hex("09") + I32(30);                    // questName -> string 30
    s += Hex("01") + I32(-2) + I32(9) + I32(2);  // typeQuest: layout of object 9, value Collect
    s += QuestTail(kNoonTicksUtc);
    s += Hex("06") + I32(30) + Lps("KillMelee");
    return s + Hex("0B");
}

// The string is written first at the top level and referenced back; the kind is a full class
// record with a negative id whose library record comes right before it, inside the root.
std::string QuestNegativeIdInlineLibrary() {
    std::string s = Header(1) + Hex("0C") + I32(2) + Lps("Vorna");
    s += Hex("06") + I32(3) + Lps("KillMelee");
    s += QuestLayout(1, 4);
    s.replace(s.size() - 4, 4, I32(2));  // the root's own library is 2, the kind's type names 4
    s += Hex("09") + I32(3);
    s += Hex("0C") + I32(4) + Lps(kFullLibrary);
    s += Hex("05") + I32(-7) + Lps("TypeQuest") + I32(1) + Lps("value__") + Hex("00 08") + I32(4) + I32(2);
    s += QuestTail(kNoonTicksLocal);
    return s + Hex("0B");
}

TEST(SaveDecode, OtherEncodingsOfOurRecordsAreRead) {
    FixedDeviceClock clock;
    clock.offsetMinutes = 60;
    SaveCodec::Decoded d = SaveCodec::Decode(PlayerOtherEncoding(), clock);
    ASSERT_EQ(d.kind, Kind::Player) << d.error;
    EXPECT_EQ(d.player, SamplePlayer());

    for (const std::string& bytes : {QuestReusedLayout(), QuestNegativeIdInlineLibrary()}) {
        d = SaveCodec::Decode(bytes, clock);
        ASSERT_EQ(d.kind, Kind::Quest) << d.error;
        EXPECT_EQ(d.quest, SampleQuest(clock));
    }
}

TEST(SaveDecode, ATimeWithoutZoneIsReadAsTheDevicesLocalTime) {
    FixedDeviceClock clock;
    clock.offsetMinutes = 60;
    // Kind 0 (no zone), ticks of the wall-clock reading 2026-12-23 13:05:00.
    const std::int64_t wallTicks = (kNoonUnixMillis + 3600000) * 10000 + DateTime::kTicksAtUnixEpoch;
    std::string bytes = Header(1) + Hex("0C 02 00 00 00") + Lps("Vorna") + QuestLayout(1, 2) + Hex("0A") +
                        Hex("05") + I32(3) + Lps("TypeQuest") + I32(1) + Lps("value__") + Hex("00 08") +
                        I32(2) + I32(0) + I32(std::int32_t(wallTicks & 0xFFFFFFFF)) +
                        I32(std::int32_t(wallTicks >> 32)) + Hex("00 00 00") + I32(0) + I32(0) + I32(0) +
                        I32(0) + I32(0) + Hex("0B");
    SaveCodec::Decoded d = SaveCodec::Decode(bytes, clock);
    ASSERT_EQ(d.kind, Kind::Quest) << d.error;
    EXPECT_EQ(d.quest.timeStart.unixMillis, kNoonUnixMillis);

    // 0001-01-01 00:14 local, an hour east of UTC, is before the first instant a file can hold.
    bytes.replace(bytes.size() - 32, 8, Hex("FF FF FF FF 01 00 00 00"));
    d = SaveCodec::Decode(bytes, clock);
    ASSERT_EQ(d.kind, Kind::Quest) << d.error;
    EXPECT_EQ(d.quest.timeStart.UtcTicks(), 0);
    EXPECT_EQ(SaveCodec::Decode(SaveCodec::EncodeQuest(d.quest), clock).quest, d.quest);
}

TEST(SaveDecode, AStreamOfTwoBillionNullsCostsNothing) {
    // An extra array at the top level, 2e9 elements long, all of them one run of nulls.
    std::string bytes = SaveCodec::EncodePlayer(SamplePlayer());
    bytes.pop_back();
    bytes += Hex("10") + I32(50) + I32(2000000000) + Hex("0E") + I32(2000000000) + Hex("0B");
    FixedDeviceClock clock;
    SaveCodec::Decoded d = SaveCodec::Decode(bytes, clock);
    ASSERT_EQ(d.kind, Kind::Player) << d.error;
    EXPECT_EQ(d.player, SamplePlayer());
}

std::string Replace(std::string s, std::string_view from, std::string_view to) {
    std::size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << "test setup: pattern not found";
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string DeepNesting(int levels) {
    std::string s = Header(1) + Hex("0C 02 00 00 00") + Lps("Vorna");
    s += Hex("05") + I32(1) + Lps("Nest") + I32(1) + Lps("next") + Hex("02") + I32(2);
    for (int i = 2; i <= levels; ++i) s += Hex("01") + I32(i) + I32(1);
    return s + Hex("0A 0B");
}

TEST(SaveDecode, EverythingElseIsRefusedWithAReason) {
    FixedDeviceClock clock;
    const std::string player = SaveCodec::EncodePlayer(SamplePlayer());
    const std::string quest = SaveCodec::EncodeQuest(SampleQuest(clock));
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty file", "", "empty"},
        {"another class of ours", ReplaceAll(player, "PlayerData", "EnemyDatas"), "class EnemyDatas"},
        {"our class name in another library", Replace(player, Lps("Vorna"), Lps("Other")), "library Other"},
        {"a similar library name", Replace(player, Lps("Vorna"), Lps("Vorna2")), "library Vorna2"},
        {"a huge array",
         Replace(player, Hex("0F 03 00 00 00 04 00 00 00"), Hex("0F 03 00 00 00") + I32(2000000000)),
         "declares 2000000000 elements"},
        {"a huge member count", Replace(player, Hex("0C 00 00 00"), I32(0x7FFFFFFF)),
         "declares 2147483647 members"},
        {"a huge string", Header(1) + Hex("0C 02 00 00 00 FF FF FF FF 07 41 0B"),
         "more than the 2 bytes left"},
        {"a huge general array",
         Replace(player, Hex("0F 03 00 00 00 04 00 00 00 08"),
                 Hex("07 03 00 00 00 02 02 00 00 00") + I32(65536) + I32(65536) + Hex("00 08")),
         "more than 2147483647 elements"},
        {"stream version 2", Replace(player, Hex("FF FF FF FF 01"), Hex("FF FF FF FF 02")),
         "stream version 2.0"},
        {"bytes after the end", player + "x", "1 bytes follow the end record"},
        {"a dangling reference", Replace(player, Hex("09 07 00 00 00"), Hex("09 63 00 00 00")),
         "refers to object 99"},
        {"an id used twice", Replace(player, Hex("0F 04 00 00 00"), Hex("0F 03 00 00 00")), "used twice"},
        {"a member missing", Replace(player, Lps("bestCoin"), Lps("bestCoim")), "no member bestCoin"},
        {"an unknown record", player.substr(0, player.size() - 1) + Hex("20"), "unknown record type 32"},
        {"a kind that is none",
         Replace(quest, Lps("value__") + Hex("00 08 02 00 00 00 02"),
                 Lps("value__") + Hex("00 08 02 00 00 00 09")),
         "9 is not a quest kind"},
        {"another enumeration", ReplaceAll(quest, "TypeQuest", "TypeEnemy"), "TypeEnemy"},
        {"a flag of 2", Replace(quest, Hex("DF 88 01 00 01"), Hex("DF 88 02 00 01")), "neither 0 nor 1"},
        {"a time past 9999", Replace(quest, Hex("00 3E 0C F8 EC 60 DF 88"), Hex("00 C0 FF 3F 1C 6C 5B AC")),
         "past the year 9999"},
        {"text that is not UTF-8", Replace(quest, Lps("KillMelee"), Lps("Kill\xFFMelee")), "not valid UTF-8"},
        {"a root that is text", Header(3) + Hex("06 03 00 00 00") + Lps("hi") + Hex("0B"), "not a record"},
        {"deep nesting", DeepNesting(200), "nested too deeply"},
        {"a stray reference at the top", Header(1) + Hex("09 01 00 00 00 0B"),
         "cannot stand outside an object"},
    };
    for (const Case& c : cases) {
        SaveCodec::Decoded d = SaveCodec::Decode(c.bytes, clock);
        EXPECT_EQ(d.kind, Kind::Error) << c.what;
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.what << ": got \"" << d.error << "\"";
    }
}

TEST(SaveDecode, EveryCutOfAValidFileIsRefused) {
    FixedDeviceClock clock;
    const std::string files[] = {SaveCodec::EncodePlayer(SamplePlayer()),
                                 SaveCodec::EncodeQuest(SampleQuest(clock)),
                                 SaveCodec::EncodeQuest(QuestData{}),
                                 PlayerOtherEncoding(),
                                 QuestReusedLayout(),
                                 QuestNegativeIdInlineLibrary()};
    for (const std::string& file : files) {
        ASSERT_NE(SaveCodec::Decode(file, clock).kind, Kind::Error);
        for (std::size_t n = 0; n < file.size(); ++n) {
            SaveCodec::Decoded d = SaveCodec::Decode(std::string_view(file).substr(0, n), clock);
            EXPECT_EQ(d.kind, Kind::Error) << "cut at " << n;
            EXPECT_FALSE(d.error.empty());
            EXPECT_EQ(d.player, PlayerData{});  // never a partial record
            EXPECT_EQ(d.quest, QuestData{});
        }
    }
}

}  // namespace
}  // namespace vorna::savetest
