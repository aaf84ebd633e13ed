// The storage sandbox that replays run in: the data folder reads blank, writes stay in memory,
// and files outside the folder (the game's data) read as usual.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

class StorageSandbox : public SceneFixture {
protected:
    void TearDown() override {
        Storage::CloseSandbox();
        Prefs::Reload();
        SceneFixture::TearDown();
    }
};

TEST_F(StorageSandbox, TheDataFolderReadsBlankAndNothingReachesTheDisk) {
    Prefs::SetInt("VORNA_COINS", 90);
    std::ofstream(dataDir / "Knight.sav") << "record";
    const std::filesystem::path outside = dataDir.parent_path() / "outside-data.json";
    std::ofstream(outside) << "{}";

    Storage::OpenSandbox();
    Prefs::Reload();
    std::string bytes;
    EXPECT_FALSE(Storage::Exists(dataDir / "Knight.sav"));
    EXPECT_FALSE(Storage::ReadFile(dataDir / "Knight.sav", bytes));
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS", -1), -1);
    EXPECT_TRUE(Storage::ReadFile(outside, bytes));

    Prefs::SetInt("VORNA_COINS", 5000);
    EXPECT_TRUE(Storage::WriteFileAtomic(dataDir / "Knight.sav", "other", nullptr));
    EXPECT_FALSE(Storage::MoveAside(dataDir / "Knight.sav").empty());
    EXPECT_FALSE(Storage::Exists(dataDir / "Knight.sav"));  // moved aside in memory only
    EXPECT_TRUE(Storage::WriteFileAtomic(dataDir / "quest.sav", "q", nullptr));
    EXPECT_TRUE(Storage::ReadFile(dataDir / "quest.sav", bytes));
    EXPECT_EQ(bytes, "q");
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS"), 5000);

    Storage::CloseSandbox();
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS"), 90);
    EXPECT_TRUE(Storage::ReadFile(dataDir / "Knight.sav", bytes));
    EXPECT_EQ(bytes, "record");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "quest.sav"));
    std::filesystem::remove(outside);
}

}  // namespace
}  // namespace vorna
