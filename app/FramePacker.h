#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/FrameModel.h"
#include "app/RangeEncoder.h"
#include "engine/InputFrame.h"

namespace vorna {

// Packs a run's input frame by frame as it is played: idle frames cost almost nothing, and what
// a player does again and again (the same finger, the same few places on the screen) little.
// The packing is a function of the frames alone, so one run has one packing; FrameUnpacker reads
// it back. It keeps only the packed bytes, however long the run.
class FramePacker {
public:
    FramePacker();
    FramePacker(const FramePacker& other);
    FramePacker& operator=(const FramePacker& other);
    FramePacker(FramePacker&&) noexcept = default;
    FramePacker& operator=(FramePacker&&) noexcept = default;
    ~FramePacker();

    /// Appends the next frame; the first one's screen size is the run's.
    void Add(const InputFrame& frame);
    /// The packed frames, ready to be unpacked.
    std::string Finish() const;

    std::uint32_t Frames() const { return frames_; }
    Vec2 Screen() const { return screen_; }
    /// Bytes packed so far.
    std::size_t Written() const { return encoder_.Written(); }

private:
    std::unique_ptr<FrameModel> model_;  // tens of kilobytes of probabilities
    RangeEncoder encoder_;
    std::uint32_t frames_ = 0;
    std::int64_t lastWithInput_ = -1;
    Vec2 screen_ = InputFrame{}.screen;
};

}  // namespace vorna
