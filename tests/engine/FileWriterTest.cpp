// The writer beside the frame thread: the latest bytes win, reads see what is on its way, a
// failure is reported and the next change tries again, and prefs reach the disk without a reload.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/FileWriter.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

class FileWriterTest : public SceneFixture {
protected:
    static std::string Read(const std::filesystem::path& p) {
        std::string bytes;
        return Storage::ReadFile(p, bytes) ? bytes : "(missing)";
    }
};

TEST_F(FileWriterTest, TheLatestBytesOfAFileWinAndReadsSeeThemBeforeTheDisk) {
    const auto file = dataDir / "record.sav";
    for (int i = 0; i <= 200; ++i) FileWriter::Write(file, "value " + std::to_string(i));
    std::string waiting;
    if (FileWriter::Waiting(file, waiting)) {  // unless already written
        EXPECT_EQ(waiting, "value 200");
    }
    ASSERT_TRUE(FileWriter::Flush());
    EXPECT_EQ(Read(file), "value 200");
    EXPECT_FALSE(FileWriter::Waiting(file, waiting)) << "nothing waits once flushed";
    EXPECT_FALSE(std::filesystem::exists(dataDir / "record.sav.tmp"));
}

TEST_F(FileWriterTest, PrefsReachTheDiskWithoutAReload) {
    for (int coins = 1; coins <= 100; ++coins) Prefs::SetInt("VORNA_COINS", coins);
    Prefs::SetString("name", "Kael");
    ASSERT_TRUE(FileWriter::Flush());
    const auto json = nlohmann::json::parse(Read(dataDir / "prefs.json"));
    EXPECT_EQ(json["VORNA_COINS"], 100);
    EXPECT_EQ(json["name"], "Kael");
}

TEST_F(FileWriterTest, AStringThatIsNotUtf8IsWrittenWithReplacementsNotLost) {
    Prefs::SetInt("VORNA_COINS", 5);
    Prefs::SetString("name", "bad \xff byte");
    ASSERT_TRUE(FileWriter::Flush());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS"), 5);
    EXPECT_EQ(Prefs::GetString("name"), "bad \xEF\xBF\xBD byte");
}

TEST_F(FileWriterTest, AFailedWriteIsReportedAndTheNextChangeTriesAgain) {
    const auto file = dataDir / "record.sav";
    FileWriter::Write(file, "old");
    ASSERT_TRUE(FileWriter::Flush());
    std::filesystem::create_directory(dataDir / "record.sav.tmp");  // the temporary file cannot be made
    FileWriter::Write(file, "new");
    EXPECT_FALSE(FileWriter::Flush());
    EXPECT_TRUE(Log::Contains("could not save"));
    EXPECT_EQ(Read(file), "old");
    EXPECT_TRUE(FileWriter::Flush()) << "a failure is reported once";

    std::filesystem::remove(dataDir / "record.sav.tmp");
    FileWriter::Write(file, "newer");
    EXPECT_TRUE(FileWriter::Flush());
    EXPECT_EQ(Read(file), "newer");
}

}  // namespace
}  // namespace vorna
