// The reader of the data folder's JSON files: limits measured before parsing, damage moved
// aside, a file that cannot be read left alone, text after a NUL kept in a copy.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/FileWriter.h"
#include "engine/JsonFile.h"
#include "engine/Storage.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

// Works on one path, board.json in the fixture's data folder: a test puts bytes there, reads them
// and counts the damaged copies beside it.
class JsonFileTest : public SceneFixture {
protected:
    std::filesystem::path File() const { return dataDir / "board.json"; }
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the next read. Binary mode keeps them as given, which the size checks rely on.
    void Put(const std::string& bytes) const { std::ofstream(File(), std::ios::binary) << bytes; }
    // Matches by prefix, since the tests do not fix the rest of the name. Directory order is
    // unspecified, so callers take element 0 only where a single copy is expected.
    std::vector<std::filesystem::path> Copies() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dataDir))
            if (e.path().filename().string().starts_with("board.json.damaged-")) out.push_back(e.path());
        return out;
    }
    // Only an object at the top passes, so [1, 2] parses and is still refused for its shape.
    JsonFile::Result Read() const {
        return JsonFile::Read(
            File(), {.what = "board file", .valid = [](const nlohmann::json& d) { return d.is_object(); }});
    }
};

TEST_F(JsonFileTest, DamageIsMovedAsideWithItsReason) {
    const std::size_t deep = 1'000'000;
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The first reason counts three levels around the million brackets, the object, the runs array
    // and the object in it, hence 1000003: the whole depth is reported, not just the first level
    // past 64. The spaces case shows that the size limit counts raw bytes, though the document
    // after them is only {}.
    const Case cases[] = {
        {"nested a million deep",
         "{\"runs\":[{\"distance\":" + std::string(deep, '[') + std::string(deep, ']') + "}]}",
         "nested 1000003 deep, more than 64"},
        {"just over the depth",
         std::string(JsonFile::kMaxDepth + 1, '[') + std::string(JsonFile::kMaxDepth + 1, ']'),
         "nested 65 deep"},
        {"over the size", "{\"a\":\"" + std::string(JsonFile::kMaxBytes, 'x') + "\"}", "larger than"},
        {"leading spaces past the size", std::string(JsonFile::kMaxBytes + 1, ' ') + "{}", "larger than"},
        {"not JSON", "{\"runs\": [", "not JSON"},
        {"the wrong shape", "[1, 2]", "not in the expected shape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::StartCapture();
        Put(c.bytes);
        const JsonFile::Result r = Read();
        EXPECT_EQ(r.outcome, JsonFile::Outcome::Damaged);
        EXPECT_TRUE(r.doc.is_null());
        EXPECT_FALSE(std::filesystem::exists(File()));
        ASSERT_EQ(Copies().size(), 1u);
        EXPECT_EQ(std::filesystem::file_size(Copies()[0]), c.bytes.size()) << "kept whole";
        EXPECT_TRUE(
            Log::Contains("board file " + File().string() + " is damaged; kept as " + r.aside.string()));
        EXPECT_TRUE(Log::Contains(c.reason));
        // Leaves the folder without copies, so the next case can again expect exactly one.
        std::filesystem::remove(Copies()[0]);
    }
}

TEST_F(JsonFileTest, AtTheLimitsAFileIsRead) {
    // 63 brackets and the inner {} make a depth of 64, the limit itself. The top is an array, so
    // the read below passes no shape check; the fixture's own would refuse it.
    Put(std::string(JsonFile::kMaxDepth - 1, '[') + "{}" + std::string(JsonFile::kMaxDepth - 1, ']'));
    EXPECT_EQ(JsonFile::Read(File(), {.what = "board file"}).outcome, JsonFile::Outcome::Read);
    // The wrapping {"a":""} takes 8 bytes, so the file is exactly kMaxBytes long.
    Put("{\"a\":\"" + std::string(JsonFile::kMaxBytes - 8, 'x') + "\"}");
    const JsonFile::Result r = Read();
    ASSERT_TRUE(r.ok());
    // What was read back is written again without trouble.
    EXPECT_EQ(r.doc.dump().size(), JsonFile::kMaxBytes);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(JsonFileTest, MissingIsAFirstStartAndAFolderIsLeftAlone) {
    EXPECT_EQ(Read().outcome, JsonFile::Outcome::Missing);
    std::filesystem::create_directory(File());
    const JsonFile::Result r = Read();
    EXPECT_EQ(r.outcome, JsonFile::Outcome::Unreadable);
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    EXPECT_TRUE(Copies().empty());
    EXPECT_TRUE(Log::Contains("cannot be read"));
}

TEST_F(JsonFileTest, TextAfterANulIsKeptInACopy) {
    // The length is given because a string built from the literal alone would end at the NUL: 11
    // bytes, the NUL and 11 more make 23.
    const std::string bytes("{\"next\": 5}\0{\"lost\": 1}", 23);
    Put(bytes);
    const JsonFile::Result r = Read();
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.doc["next"], 5);
    ASSERT_EQ(Copies().size(), 1u);
    std::string copy;
    ASSERT_TRUE(Storage::ReadFile(Copies()[0], copy));
    EXPECT_EQ(copy, bytes);
    EXPECT_TRUE(std::filesystem::exists(File())) << "the file itself stays";
    EXPECT_TRUE(Log::Contains("bytes after a NUL"));
    EXPECT_TRUE(Read().ok());
    EXPECT_EQ(Copies().size(), 1u) << "read again before it was rewritten: still one copy";
    // A NUL at the very end holds nothing.
    std::filesystem::remove(Copies()[0]);
    Put(std::string("{}\0", 3));
    EXPECT_TRUE(Read().ok());
    EXPECT_TRUE(Copies().empty());
}

TEST_F(JsonFileTest, BytesOnTheirWayToTheDiskAreTheFile) {
    // Put goes straight to the disk, past FileWriter, so a read that missed the pending write
    // would return old instead of new.
    Put("{\"old\": 1}");
    FileWriter::Write(File(), "{\"new\": 2}");
    const JsonFile::Result r = Read();  // may find them waiting or already written
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.doc, nlohmann::json({{"new", 2}}));
    FileWriter::Flush();
}

}  // namespace
}  // namespace vorna
