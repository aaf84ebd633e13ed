// Reading an input log for --replay: only regular files of a bounded size, a bounded line at a
// time, and numbers checked before they become floats; anything else is a clear error.
#include <gtest/gtest.h>

#include "support/TestDir.h"

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/InputLog.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder named after the test itself, so a log left behind by an earlier
// run cannot change the result.
class InputLogRead : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A missing folder is no error for remove_all, so the first run passes here too.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    fs::path dir;
};

TEST_F(InputLogRead, WhatIsNotARegularFileOfABoundedSizeIsRefusedAtOnce) {
    const fs::path fifo = dir / "pipe.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);  // no writer: a plain open would wait for ever
    const fs::path huge = dir / "huge.jsonl";
    // The header is a valid one, so size is the only ground for refusal. The temporary stream
    // closes at the end of the statement, before the file is resized.
    std::ofstream(huge) << R"({"vorna-input":1,"seed":1})"
                        << "\n";
    // The cast comes before the addition, so the sum is made in uintmax_t whatever the constant's
    // own type: one byte over the limit.
    fs::resize_file(huge, std::uintmax_t(InputLog::kMaxReadBytes) + 1);  // sparse: costs no disk
    struct Case {
        std::string path;
        const char* problem;
    };
    for (const Case& c : {Case{fifo.string(), "not a regular file"}, Case{"/dev/zero", "not a regular file"},
                          Case{dir.string(), "Is a directory"}, Case{huge.string(), "larger than 1 GB"},
                          Case{(dir / "missing").string(), "No such file"}}) {
        SCOPED_TRACE(c.path);
        InputLog log;
        std::string error;
        EXPECT_FALSE(log.OpenForRead(c.path, error));
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

TEST_F(InputLogRead, DamagedLinesAreErrorsWithTheirLineNumber) {
    struct Case {
        std::string line;
        const char* problem;
    };
    const Case cases[] = {
        {std::string(100000, ' '), "line 2: longer than 4096 bytes"},
        {R"({"dt":1e300,"screen":[720,1280]})", "line 2: time step out of range"},
        {R"({"dt":0.016,"screen":[1e300,1280]})", "line 2: no screen size"},
        {R"({"dt":0.016,"screen":[720,1280],"touches":[[0,0,1e300,5]]})", "line 2: a touch is not"},
        {R"({"dt":0.016,"screen":[720,1280],"touches":[[99999999999,0,1,5]]})", "line 2: a touch is not"},
        {R"({"dt":0.016,"screen":[720,1280],"touches":[[0,9,1,5]]})", "line 2: unknown touch phase"},
        {R"({"dt":0.016,"screen":[720,1280],"keys":99999999999})", "line 2: keys are not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        const fs::path p = dir / "log.jsonl";
        // Opening the stream truncates the previous case's log, and its end of life flushes this
        // one before it is read.
        std::ofstream(p) << R"({"vorna-input":1,"seed":7})"
                         << "\n"
                         << c.line << "\n";
        InputLog log;
        std::string error;
        // Opening must succeed and give the seed, which shows that the damage is found only when
        // Read reaches the frame.
        ASSERT_TRUE(log.OpenForRead(p.string(), error)) << error;
        EXPECT_EQ(log.seed(), 7u);
        float dt = 0;
        InputFrame frame;
        EXPECT_FALSE(log.Read(dt, frame, error));
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

TEST_F(InputLogRead, AFrameReadsBackAsWritten) {
    const fs::path p = dir / "log.jsonl";
    std::string error;
    {
        InputLog out;
        ASSERT_TRUE(out.OpenForWrite(p.string(), 42, error));
        InputFrame f;
        f.screen = {360, 640};
        f.AddTouch(1, TouchPhase::Began, {10.5f, 20});
        f.PressKey(Key::Confirm);
        out.Write(0.02f, f);
        // The log is closed before it is opened for reading, and a failure to write it ends the
        // test here.
        ASSERT_TRUE(out.CloseWrite(error)) << error;
    }
    InputLog in;
    ASSERT_TRUE(in.OpenForRead(p.string(), error)) << error;
    EXPECT_EQ(in.seed(), 42u);
    float dt = 0;
    InputFrame f;
    ASSERT_TRUE(in.Read(dt, f, error)) << error;
    EXPECT_FLOAT_EQ(dt, 0.02f);
    EXPECT_EQ(f.touchCount, 1);
    EXPECT_FLOAT_EQ(f.touches[0].position.x, 10.5f);
    // Keys are a bit mask indexed by the enum's value; equality also shows that no other key was
    // set.
    EXPECT_EQ(f.keysDown, 1u << unsigned(Key::Confirm));
    // Read returns false at the end of the log as well as on a damaged line; only an empty error
    // tells the two apart.
    EXPECT_FALSE(in.Read(dt, f, error));
    EXPECT_TRUE(error.empty()) << "the end of the log";
}

}  // namespace
}  // namespace vorna
