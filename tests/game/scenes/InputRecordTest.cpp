// The death replay's record of a run's input: read back exactly as appended, compact, and
// closed once full.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "game/scenes/InputRecord.h"

namespace vorna {
namespace {

// Appends InputFrames to an InputRecord and checks what its Reader and its counters give back.
// SameFrame decides whether a frame survived: it compares the counts first, then only the touches
// below touchCount. Floats are compared exactly, so any rounding in the record fails a test. Each
// test builds its own record and shares no state with the others.
bool SameFrame(const InputFrame& a, const InputFrame& b) {
    if (a.touchCount != b.touchCount || a.keysDown != b.keysDown || a.screen.x != b.screen.x ||
        a.screen.y != b.screen.y)
        return false;
    for (int i = 0; i < a.touchCount; ++i) {
        const Touch &s = a.touches[std::size_t(i)], &t = b.touches[std::size_t(i)];
        if (s.fingerId != t.fingerId || s.phase != t.phase || s.position.x != t.position.x ||
            s.position.y != t.position.y)
            return false;
    }
    return true;
}

TEST(InputRecord, ReadsBackEveryFrameAsAppended) {
    // A fixed seed, so the same build draws the same frames each run and a failing index can be
    // looked at again.
    std::mt19937 random(7);
    std::vector<std::pair<float, InputFrame>> frames;
    for (int i = 0; i < 20000; ++i) {
        InputFrame f;
        // One draw picks the kind of frame: 0 and 1 give two touches, 2 to 7 one, 8 to 10 a key
        // press, and 11 to 99 no input.
        const unsigned r = random() % 100;
        if (r < 8)
            f.AddTouch(int(random() % 3), TouchPhase(random() % 5), {float(random() % 7200) / 10, 1280.5f});
        // A negative and a huge coordinate, to show that positions are not clamped or packed into
        // a small range.
        if (r < 2) f.AddTouch(9, TouchPhase::Moved, {-3.25f, 1e9f});
        if (r >= 8 && r < 11) f.PressKey(Key(random() % unsigned(Key::Count)));
        if (i > 15000) f.screen = {1080, 1920};  // the window changed size
        const float dt = r == 50 ? 0.1f : 1.0f / 60.0f;
        frames.emplace_back(dt, f);
    }
    InputRecord record;
    for (const auto& [dt, f] : frames) ASSERT_TRUE(record.Append(dt, f));
    EXPECT_EQ(record.Frames(), frames.size());
    InputRecord::Reader reader(record);
    float dt;
    InputFrame f;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_TRUE(reader.Next(dt, f)) << i;
        ASSERT_EQ(dt, frames[i].first) << i;
        ASSERT_TRUE(SameFrame(f, frames[i].second)) << i;
    }
    EXPECT_FALSE(reader.Next(dt, f));
    const std::vector<float> times = record.FrameTimes();
    ASSERT_EQ(times.size(), frames.size());
    EXPECT_EQ(times.back(), frames.back().first);

    record.Clear();
    EXPECT_EQ(record.Frames(), 0u);
    EXPECT_FALSE(InputRecord::Reader(record).Next(dt, f));
}

// An hour of the scripted player: a tap every half second, lifted the frame after.
TEST(InputRecord, AnHourOfTapsIsSmall) {
    InputRecord record;
    for (long long frame = 0; frame < 60ll * 3600; ++frame) {
        InputFrame f;
        // Frames 29, 59 and so on begin a tap and 30, 60 and so on end it; 216000 frames / 30 =
        // 7200 taps. Frame 0 has no tap to end, and the last tap begins on the final frame, so it
        // is never lifted.
        if (frame % 30 == 29) f.AddTouch(0, TouchPhase::Began, {540, 640});
        if (frame % 30 == 0 && frame > 0) f.AddTouch(0, TouchPhase::Ended, {540, 640});
        ASSERT_TRUE(record.Append(1.0f / 60.0f, f));
    }
    std::printf("an hour of 7200 taps: %zu bytes (%.1f a tap)\n", record.Size(),
                double(record.Size()) / 7200);
    EXPECT_FALSE(record.Full());
    EXPECT_LT(record.Size(), InputRecord::kMaxBytes / 2);
}

TEST(InputRecord, AFullRecordKeepsNoMore) {
    InputRecord record;
    InputFrame f;
    // Uses every touch slot, so the record fills in fewer frames.
    for (int i = 0; i < InputFrame::kMaxTouches; ++i) f.AddTouch(i, TouchPhase::Moved, {float(i), 2});
    std::size_t kept = 0;
    while (record.Append(1.0f / 60.0f, f)) ++kept;
    EXPECT_TRUE(record.Full());
    EXPECT_EQ(record.Frames(), kept);
    EXPECT_LE(record.Size(), InputRecord::kMaxBytes);
    // Even a frame without touches is refused after the first refusal; only Clear opens the record
    // again.
    EXPECT_FALSE(record.Append(1.0f / 60.0f, InputFrame{})) << "closed for good";
    EXPECT_EQ(record.Frames(), kept);
    record.Clear();
    EXPECT_FALSE(record.Full());
    EXPECT_TRUE(record.Append(1.0f / 60.0f, f));
}

}  // namespace
}  // namespace vorna
