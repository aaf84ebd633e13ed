/*
 * Preferences and files are tested against a real data folder: a test plants or writes prefs.json,
 * reloads, and looks both at the values and at what lies on disk. The common rule is that no bytes
 * of the player's file get lost. A file that is damaged, or holds a value that cannot be taken as
 * it stands, is copied beside the original before it is replaced, and one that cannot be read is
 * left alone. Aside and Read collect those copies for comparison.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

class PrefsAndStorage : public SceneFixture {
protected:
    /// The copies kept beside prefs.json, in the order their names sort.
    std::vector<std::filesystem::path> Aside() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dataDir))
            if (e.path().filename().string().starts_with("prefs.json.damaged-")) out.push_back(e.path());
        // A directory is listed in no particular order.
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string Read(const std::filesystem::path& p) {
        std::string bytes;
        EXPECT_TRUE(Storage::ReadFile(p, bytes)) << p;
        return bytes;
    }
};

TEST_F(PrefsAndStorage, PrefsSurviveAReloadFromDisk) {
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS", -1), -1);
    EXPECT_FALSE(Prefs::HasKey("VORNA_COINS"));
    Prefs::SetInt("VORNA_COINS", 250);
    Prefs::SetString("name", "Kael");
    // Reload makes the values below come from the file and not from memory.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS"), 250);
    EXPECT_EQ(Prefs::GetString("name"), "Kael");
    EXPECT_EQ(TemporaryFiles(dataDir), 0) << "no temporary file left behind";
}

TEST_F(PrefsAndStorage, ADamagedPrefsFileIsKeptAsideAndPrefsStartEmpty) {
    // Well-formed JSON, but nested 500,000 deep: a parser that calls itself for each level could
    // run out of stack.
    const std::string deep = "{\"VORNA_COINS\": " + std::string(500000, '[') + std::string(500000, ']') + "}";
    for (const std::string& text : {std::string("{ not json"), std::string("[500]"), deep}) {
        // Only the start is shown, as the nested text is a million characters long.
        SCOPED_TRACE(text.substr(0, 20));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // The stream is a temporary, so the file is closed, with its text written out, before
        // Reload opens it.
        std::ofstream(dataDir / "prefs.json") << text;
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("VORNA_COINS", 7), 7);
        const std::vector<std::filesystem::path> kept = Aside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(Read(kept[0]), text);
        // The comma closes the path, so a longer name that merely begins with it does not match.
        EXPECT_TRUE(Log::Contains("damaged; kept as " + kept[0].string() + ","));
    }
}

// What a hand-edited or foreign prefs file may hold for the coin balance.
TEST_F(PrefsAndStorage, WholeNumbersAreReadFromAnyFormAndOutOfRangeSaturates) {
    struct Case {
        const char* stored;
        int read;       // -1: the fallback
        bool reported;  // logged, and the file is kept aside before the next write
    };
    // The value 777.0 is whole and is taken silently, while 777.5 is not and gives the fallback.
    // One past the largest int, 2147483648, is cut to 2147483647 and reported. The smallest int is
    // written as a subtraction because the literal 2147483648 does not fit an int.
    const Case cases[] = {
        {"500", 500, false},
        {"777.0", 777, false},
        {"\"777\"", 777, false},
        {"\"-12\"", -12, false},
        {"2147483647", 2147483647, false},
        {"2147483648", 2147483647, true},
        {"18446744073709551615", 2147483647, true},
        {"-2147483649", -2147483647 - 1, true},
        {"1e300", 2147483647, true},
        {"\"99999999999999999999\"", 2147483647, true},
        {"777.5", -1, true},
        {"\"lots\"", -1, true},
        {"true", -1, true},
        {"null", -1, true},
        {"[777]", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Log::StartCapture();
        const std::string text = std::string(R"({"VORNA_COINS": )") + c.stored + R"(, "name": "Kael"})";
        std::ofstream(dataDir / "prefs.json") << text;
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("VORNA_COINS", -1), c.read);
        EXPECT_EQ(Prefs::GetString("name"), "Kael");
        EXPECT_EQ(Log::Contains("VORNA_COINS"), c.reported);
        // Changing a different key is enough to replace the whole file, so this is the write
        // before which the odd original must have been copied.
        Prefs::SetInt("VORNA_SOUND_MUTED", 1);
        const std::vector<std::filesystem::path> kept = Aside();
        if (c.reported) {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(Read(kept[0]), text) << "the file as it was, before anything replaced it";
            EXPECT_TRUE(Log::Contains("kept as " + kept[0].string()));
        } else {
            EXPECT_TRUE(kept.empty());
        }
        Prefs::Reload();
        // The rewrite must not change what the game sees: a cut number stays cut and an unusable
        // value still gives the fallback.
        EXPECT_EQ(Prefs::GetInt("VORNA_COINS", -1), c.read) << "read back as it was read";
        EXPECT_EQ(Prefs::GetInt("VORNA_SOUND_MUTED"), 1);
    }
}

// Bytes after a NUL end the text for the parser; they are kept in one copy, not dropped.
TEST_F(PrefsAndStorage, BytesAfterANulAreKeptInACopy) {
    // The length is given because a string built from the literal alone would stop at the NUL: 38
    // bytes of the first object, the NUL, and 20 bytes of the second make 59.
    const std::string bytes("{\"VORNA_COINS\": 5, \"big\": 99999999999}\0{\"VORNA_COINS\": 900}", 59);
    std::ofstream(dataDir / "prefs.json", std::ios::binary) << bytes;
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS"), 5);
    Prefs::SetInt("VORNA_COINS", 6);
    Prefs::SetInt("VORNA_COINS", 7);
    // What the two writes leave on disk has to be there before the copies are counted.
    ASSERT_TRUE(FileWriter::Flush());
    const auto kept = Aside();
    ASSERT_EQ(kept.size(), 1u) << "one copy, though a value was also cut to 32 bits";
    EXPECT_EQ(Read(kept[0]), bytes);
    EXPECT_TRUE(Log::Contains("bytes after a NUL"));
}

TEST_F(PrefsAndStorage, APrefsFileThatCannotBeReadIsNeverWrittenOver) {
    // A folder in the file's place cannot be read, even by root (who reads a file of mode 000).
    std::filesystem::create_directories(dataDir / "prefs.json" / "inside");
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("VORNA_COINS"));
    EXPECT_TRUE(Log::Contains("cannot be read"));
    Prefs::SetInt("VORNA_COINS", 8);
    Prefs::SetInt("VORNA_COINS", 9);
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS"), 9) << "the game plays on with the value in memory";
    EXPECT_TRUE(std::filesystem::is_directory(dataDir / "prefs.json" / "inside"));
    EXPECT_EQ(TemporaryFiles(dataDir), 0);
    // Two changes were made, but the message may appear only once.
    EXPECT_EQ(std::count_if(
                  Log::Captured().begin(), Log::Captured().end(),
                  [](const std::string& l) { return l.find("prefs change not saved") != std::string::npos; }),
              1);
    if (::geteuid() != 0) {  // the same for a file without read access, where that holds
        std::filesystem::remove_all(dataDir / "prefs.json");
        std::ofstream(dataDir / "prefs.json") << R"({"VORNA_COINS": 500})";
        std::filesystem::permissions(dataDir / "prefs.json", std::filesystem::perms::none);
        Prefs::Reload();
        Prefs::SetInt("VORNA_COINS", 8);
        // Access is given back first, so that the 500 read below proves the 8 never reached the
        // file.
        std::filesystem::permissions(dataDir / "prefs.json", std::filesystem::perms::owner_all);
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("VORNA_COINS"), 500);
    }
}

TEST_F(PrefsAndStorage, CopiesKeptAsideNeverReplaceOneAnother) {
    FixedDeviceClock fixed;  // every copy in the same second
    fixed.nowUnixMillis = 1'798'027'500'000;
    const DeviceClock* found = DeviceClock::Set(&fixed);
    // Copies left by older versions of the game are kept as well.
    for (int n = 1; n <= 999; n += 499)
        std::ofstream(dataDir / ("prefs.json.damaged-" + std::to_string(n))) << n;
    for (int i = 0; i < 4; ++i) {
        const std::vector<std::filesystem::path> before = Aside();
        std::ofstream(dataDir / "prefs.json") << "damaged " << i;
        Prefs::Reload();
        // A lookup after the reload, so that prefs.json has been read by the time the folder is
        // listed again.
        Prefs::HasKey("x");
        const std::vector<std::filesystem::path> after = Aside();
        ASSERT_EQ(after.size(), before.size() + 1);
        for (const auto& p : after) {
            // Skips the copies from earlier rounds, which leaves the new one.
            if (std::find(before.begin(), before.end(), p) != before.end()) continue;
            EXPECT_TRUE(Log::Contains("kept as " + p.string() + ",")) << "the log names the real copy";
        }
    }
    // The replacement is a local object and the clock holds only its address, so it must be taken
    // out before the test returns.
    DeviceClock::Set(found);
    std::set<std::string> contents;
    for (const auto& p : Aside()) contents.insert(Read(p));
    // Contents are compared, not names: an overwritten copy would leave one of the seven texts
    // missing.
    EXPECT_EQ(contents,
              (std::set<std::string>{"1", "500", "999", "damaged 0", "damaged 1", "damaged 2", "damaged 3"}));
    // With nothing to move, the result is an empty path.
    EXPECT_EQ(Storage::MoveAside(dataDir / "no-such-file"), std::filesystem::path());
}

TEST_F(PrefsAndStorage, AFailedAtomicWriteLeavesTheOldFile) {
    std::filesystem::path file = dataDir / "record.sav";
    ASSERT_TRUE(Storage::WriteFileAtomic(file, "old", nullptr));
    std::string error;
    // The parent folder is not created on demand, so this write fails and puts its reason into
    // error.
    EXPECT_FALSE(Storage::WriteFileAtomic(dataDir / "missing-folder" / "x.sav", "new", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    std::string bytes;
    ASSERT_TRUE(Storage::ReadFile(file, bytes));
    EXPECT_EQ(bytes, "old");
}

TEST_F(PrefsAndStorage, TheDeviceClockCanBeReplacedAndPutBack) {
    FixedDeviceClock fixed;
    fixed.nowUnixMillis = 1'700'000'000'000;
    fixed.offsetMinutes = 60;
    const DeviceClock* found = DeviceClock::Set(&fixed);
    EXPECT_EQ(DeviceClock::Current().NowUnixMillis(), 1'700'000'000'000);
    EXPECT_EQ(DeviceClock::Current().UtcOffsetMinutes(0), 60);
    FixedDeviceClock inner;
    EXPECT_EQ(DeviceClock::Set(&inner), &fixed) << "each replacement hands back the clock it replaced";
    EXPECT_EQ(DeviceClock::Set(nullptr), &inner);
    // A pointer cast gives null for a different type, so the check fails cleanly instead of
    // throwing.
    EXPECT_NE(dynamic_cast<const SystemDeviceClock*>(&DeviceClock::Current()), nullptr)
        << "nullptr: the system's clock";
    DeviceClock::Set(found);
}

}  // namespace
}  // namespace vorna
