// The log file: kept across starts, bounded with one older file beside it; debug lines only when
// asked for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "support/TestDir.h"

namespace vorna {
namespace {

std::string Text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Log::SetEcho(false);
    }
    void TearDown() override {
        Log::OpenFile({});
        Log::SetEcho(true);
        std::filesystem::remove_all(dir);
    }
    const std::filesystem::path dir = TestDir("LogFileTest");
    const std::filesystem::path file = dir / "vorna.log";
    std::filesystem::path Older() const { return dir / "vorna.log.1"; }
};

TEST_F(LogFileTest, AStartKeepsTheLinesOfTheLastOne) {
    Log::OpenFile(file);
    Log::Error("the save failed");
    Log::OpenFile({});
    Log::OpenFile(file);
    Log::Info("next start");
    EXPECT_EQ(Text(file), "error: the save failed\nnext start\n");
}

TEST_F(LogFileTest, TheFileIsBoundedAndTheOneBeforeIsKept) {
    constexpr std::uintmax_t bound = 1000;
    Log::OpenFile(file, bound);
    for (int i = 0; i < 500; ++i) Log::Info("line " + std::to_string(i) + " of a long run");
    EXPECT_LE(std::filesystem::file_size(file), bound);
    EXPECT_LE(std::filesystem::file_size(Older()), bound);
    EXPECT_GT(std::filesystem::file_size(Older()), bound - 40) << "rotated only when full";
    EXPECT_NE(Text(file).find("line 499 of a long run\n"), std::string::npos);
    const std::string older = Text(Older());
    EXPECT_EQ(older.back(), '\n') << "whole lines";
    // The last line of the older file comes just before the first of the new one.
    const std::size_t last = older.rfind("line ", older.size() - 2);
    const int n = std::stoi(older.substr(last + 5));
    EXPECT_EQ(Text(file).rfind("line " + std::to_string(n + 1) + " ", 0), 0u);

    // A line longer than the bound is cut to it; a start on a full file begins a new one.
    Log::Warning(std::string(3000, 'x'));
    EXPECT_LE(std::filesystem::file_size(file), bound);
    Log::OpenFile({});
    Log::OpenFile(file, bound);
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_LE(std::filesystem::file_size(Older()), bound);
}

TEST_F(LogFileTest, DebugLinesOnlyWhenTurnedOn) {
    Log::OpenFile(file);
    Log::StartCapture();
    Log::SetDebug(false);
    Log::Debug("pool");
    Log::SetDebug(true);
    Log::Debug("hop");
    Log::StopCapture();
    EXPECT_EQ(Text(file), "hop\n");
}

}  // namespace
}  // namespace vorna
