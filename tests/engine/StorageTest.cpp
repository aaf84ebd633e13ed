#include <gtest/gtest.h>

#include <fstream>

#include "engine/DeviceClock.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

class PrefsAndStorage : public SceneFixture {};

TEST_F(PrefsAndStorage, PrefsSurviveAReloadFromDisk) {
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS", -1), -1);
    EXPECT_FALSE(Prefs::HasKey("VORNA_COINS"));
    Prefs::SetInt("VORNA_COINS", 250);
    Prefs::SetString("name", "Kael");
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS"), 250);
    EXPECT_EQ(Prefs::GetString("name"), "Kael");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.json.tmp")) << "no temporary file left behind";
}

TEST_F(PrefsAndStorage, ADamagedPrefsFileIsKeptAsideAndPrefsStartEmpty) {
    {
        std::ofstream(dataDir / "prefs.json") << "{ not json";
    }
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS", 7), 7);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.json.damaged-1"));
    EXPECT_TRUE(Log::Contains("damaged"));
}

TEST_F(PrefsAndStorage, WrongTypedOrHugeValuesFallBack) {
    {
        std::ofstream(dataDir / "prefs.json") << R"({"a": "text", "b": 99999999999, "c": 12})";
    }
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("a", 1), 1);
    EXPECT_EQ(Prefs::GetInt("b", 2), 2);
    EXPECT_EQ(Prefs::GetInt("c", 3), 12);
}

TEST_F(PrefsAndStorage, AFailedAtomicWriteLeavesTheOldFile) {
    std::filesystem::path file = dataDir / "record.sav";
    ASSERT_TRUE(Storage::WriteFileAtomic(file, "old", nullptr));
    std::string error;
    EXPECT_FALSE(Storage::WriteFileAtomic(dataDir / "missing-folder" / "x.sav", "new", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    std::string bytes;
    ASSERT_TRUE(Storage::ReadFile(file, bytes));
    EXPECT_EQ(bytes, "old");
}

TEST_F(PrefsAndStorage, TheDeviceClockCanBeReplaced) {
    FixedDeviceClock fixed;
    fixed.nowUnixMillis = 1'700'000'000'000;
    fixed.offsetMinutes = 60;
    DeviceClock::Set(&fixed);
    EXPECT_EQ(DeviceClock::Current().NowUnixMillis(), 1'700'000'000'000);
    EXPECT_EQ(DeviceClock::Current().UtcOffsetMinutes(0), 60);
    DeviceClock::Set(nullptr);
    EXPECT_GT(DeviceClock::Current().NowUnixMillis(), 1'700'000'000'000);
}

}  // namespace
}  // namespace vorna
