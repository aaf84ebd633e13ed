// The writer beside the frame thread: the latest bytes win, reads see what is on its way, a
// failure is reported and the next change tries again, and prefs reach the disk without a reload.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/FileWriter.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "support/NoNewFiles.h"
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
    // A file the disk may not have yet is part of the folder's snapshot (what a replay starts from).
    EXPECT_EQ(Storage::Snapshot()["record.sav"], "value 200");
    ASSERT_TRUE(FileWriter::Flush());
    EXPECT_EQ(Read(file), "value 200");
    EXPECT_FALSE(FileWriter::Waiting(file, waiting)) << "nothing waits once flushed";
    EXPECT_EQ(TemporaryFiles(dataDir), 0);
}

// A file made on the writer's thread from a value the test changes.
struct CounterFile final : FileWriter::Source {
    std::mutex mutex;
    std::filesystem::path file;
    int value = 0;
    int asked = 0;
    bool Bytes(std::filesystem::path& path, std::string& bytes) override {
        std::lock_guard lock(mutex);
        ++asked;
        path = file;
        bytes = "value " + std::to_string(value);
        return true;
    }
    bool Holds(const std::filesystem::path& path) override {
        std::lock_guard lock(mutex);
        return path == file;
    }
    void Set(int v) {
        {
            std::lock_guard lock(mutex);
            value = v;
        }
        FileWriter::Changed(*this);
    }
};

TEST_F(FileWriterTest, ASourceIsWrittenFromItsLatestValueAndReadsSeeItBeforeTheDisk) {
    static auto* counter = new CounterFile;  // a source lives as long as the process
    {
        std::lock_guard lock(counter->mutex);
        counter->file = dataDir / "counter.sav";
        counter->asked = 0;
    }
    FileWriter::Prepare(*counter);
    for (int i = 1; i <= 200; ++i) counter->Set(i);
    std::string waiting;
    if (FileWriter::Waiting(counter->file, waiting)) {  // unless already written
        EXPECT_EQ(waiting, "value 200");
    }
    EXPECT_FALSE(FileWriter::Waiting(dataDir / "other.sav", waiting)) << "the source holds one file";
    ASSERT_TRUE(FileWriter::Flush());
    EXPECT_EQ(Read(counter->file), "value 200");
    EXPECT_FALSE(FileWriter::Waiting(counter->file, waiting)) << "nothing waits once flushed";
    std::lock_guard lock(counter->mutex);
    EXPECT_LT(counter->asked, 200) << "changes that come faster than the disk are written together";
}

TEST_F(FileWriterTest, PrefsReachTheDiskWithoutAReload) {
    for (int coins = 1; coins <= 100; ++coins) Prefs::SetInt("VORNA_COINS", coins);
    Prefs::SetString("name", "Kael");
    ASSERT_TRUE(FileWriter::Flush());
    const auto json = nlohmann::json::parse(Read(dataDir / "prefs.json"));
    EXPECT_EQ(json["VORNA_COINS"], 100);
    EXPECT_EQ(json["name"], "Kael");
}

// Without a flush, within a few looks of the writer, and so on any date the clock was set to.
TEST_F(FileWriterTest, AChangeReachesTheDiskByItselfWithinAFewLooks) {
    const auto file = dataDir / "record.sav";
    FileWriter::Write(file, "first");
    ASSERT_TRUE(FileWriter::Flush());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the writer waits for its next look
    FileWriter::Write(file, "handed over");
    Prefs::SetInt("VORNA_COINS", 7);
    auto onDisk = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    bool landed = false;
    for (int i = 0; i < 200 && !landed; ++i) {  // a second at most
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto prefs = nlohmann::json::parse(onDisk(dataDir / "prefs.json"), nullptr, false);
        landed = onDisk(file) == "handed over" && prefs.is_object() && prefs.value("VORNA_COINS", 0) == 7;
    }
    EXPECT_TRUE(landed) << onDisk(file) << " / " << onDisk(dataDir / "prefs.json");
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
    {
        NoNewFiles full;  // the temporary file cannot be made
        FileWriter::Write(file, "new");
        EXPECT_FALSE(FileWriter::Flush());
        std::string waiting;
        EXPECT_TRUE(FileWriter::Waiting(file, waiting)) << "the bytes stay in memory";
        EXPECT_EQ(waiting, "new");
        EXPECT_FALSE(FileWriter::WriteAndWait(file, "newer"))
            << "a write that must be stored says it was not";
        EXPECT_FALSE(FileWriter::Flush());
    }
    EXPECT_TRUE(Log::Contains("could not save"));
    EXPECT_EQ(Read(file), "old");
    // The next flush tries again, with no new change.
    EXPECT_TRUE(FileWriter::Flush());
    EXPECT_EQ(Read(file), "newer");
    EXPECT_TRUE(FileWriter::WriteAndWait(file, "newest"));
    EXPECT_EQ(Read(file), "newest");

    FileWriter::Write(file, "newer");
    EXPECT_TRUE(FileWriter::Flush());
    EXPECT_EQ(Read(file), "newer");
}

// Links in the folder lead nowhere: not a link named like a temporary (where an older writer
// wrote), and not a link in the save's own place, which the save replaces.
TEST_F(FileWriterTest, NoWriteGoesThroughALinkOutOfTheFolder) {
    const std::filesystem::path outside = TestDir("FileWriterTest.outside");
    std::filesystem::create_directories(outside);
    const auto victim = outside / "victim", target = outside / "target";
    std::ofstream(victim) << "untouched";
    std::ofstream(target) << "untouched";
    std::filesystem::create_symlink(victim, dataDir / "Knight.sav.tmp");
    std::filesystem::create_symlink(target, dataDir / "Quest.sav");
    for (int i = 0; i < 20; ++i) {  // several names a writer may choose
        FileWriter::Write(dataDir / "Knight.sav", "save " + std::to_string(i));
        FileWriter::Write(dataDir / "Quest.sav", "quest " + std::to_string(i));
        ASSERT_TRUE(FileWriter::Flush());
    }
    EXPECT_EQ(Read(victim), "untouched");
    EXPECT_EQ(Read(target), "untouched");
    EXPECT_EQ(Read(dataDir / "Knight.sav"), "save 19");
    EXPECT_FALSE(std::filesystem::is_symlink(dataDir / "Quest.sav")) << "the link itself was replaced";
    EXPECT_EQ(Read(dataDir / "Quest.sav"), "quest 19");
    EXPECT_EQ(TemporaryFiles(dataDir), 1) << "only the foreign link";
    std::filesystem::remove_all(outside);
}

// A data folder deleted while the game runs is made again at the next write, and every file
// the writer knows (prefs from their source, records as bytes) is written anew into it.
TEST_F(FileWriterTest, AVanishedFolderIsMadeAgainWithEveryFile) {
    Prefs::SetInt("VORNA_COINS", 5300);
    FileWriter::Write(dataDir / "leaderboard.json", "{\"runs\": []}");
    FileWriter::Write(dataDir / "Knight.sav", "save 1");
    ASSERT_TRUE(FileWriter::Flush());
    std::filesystem::remove_all(dataDir);

    FileWriter::Write(dataDir / "Knight.sav", "save 2");
    ASSERT_TRUE(FileWriter::Flush());
    EXPECT_EQ(Read(dataDir / "Knight.sav"), "save 2");
    EXPECT_EQ(Read(dataDir / "leaderboard.json"), "{\"runs\": []}");
    EXPECT_NE(Read(dataDir / "prefs.json").find("5300"), std::string::npos);
    EXPECT_TRUE(Log::Contains("was gone; it is made again"));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("VORNA_COINS"), 5300);
}

}  // namespace
}  // namespace vorna
