#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/InputFrame.h"

namespace vorna {

// The input of a whole run, kept compactly for the death replay: frames alike in a row (no
// touch, the same frame time, keys and screen) are one entry with a count, and a field is
// written only when it changed, so a tap costs about 30 bytes and an hour of play a few hundred
// kilobytes, not a copy of every frame. The record stops at kMaxBytes (several hours of
// tapping): a run that outgrows it is no longer recorded and offers no replay.
class InputRecord {
public:
    static constexpr std::size_t kMaxBytes = std::size_t(1) << 20;

    /// Forgets every frame; the room stays.
    void Clear();
    /// Room for `bytes`, so that recording allocates nothing during play.
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    /// Adds one frame. False once the record is full: that frame and every later one are not kept.
    bool Append(float dt, const InputFrame& input);
    std::size_t Frames() const { return frames_; }
    bool Full() const { return full_; }
    /// Bytes the record holds.
    std::size_t Size() const { return bytes_.size(); }
    /// Every frame's time, in order.
    std::vector<float> FrameTimes() const;

    // Reads the frames back in order, as they were appended.
    class Reader {
    public:
        Reader() = default;
        explicit Reader(const InputRecord& record) : record_(&record) {}
        /// The next frame; false after the last.
        bool Next(float& dt, InputFrame& input);

    private:
        const InputRecord* record_ = nullptr;
        std::size_t at_ = 0;      // in the bytes
        std::uint32_t left_ = 0;  // frames of the current entry still to give
        bool openGiven_ = false;  // the entry not yet written out was read
        float dt_ = 0;
        std::uint32_t keys_ = 0;
        Vec2 screen_ = InputFrame{}.screen;
        InputFrame frame_;  // the current entry's input
    };

private:
    struct Run {
        float dt = 0;
        std::uint32_t keys = 0;
        Vec2 screen = InputFrame{}.screen;
        std::uint32_t count = 0;
    };
    void WriteEntry(const Run& run, const InputFrame* touches);
    void WriteVarint(std::uint32_t v);
    void WriteFloat(float f);

    std::vector<std::uint8_t> bytes_;
    std::size_t frames_ = 0;
    bool full_ = false;
    Run open_;  // frames without a touch that are alike, not written out yet
    // The fields of the last entry written: the next one writes only what differs.
    float lastDt_ = 0;
    std::uint32_t lastKeys_ = 0;
    Vec2 lastScreen_ = InputFrame{}.screen;
};

}  // namespace vorna
