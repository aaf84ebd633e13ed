#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/FrameModel.h"
#include "app/RangeDecoder.h"
#include "engine/InputFrame.h"

namespace vorna {

// Reads a FramePacker's bytes back one frame at a time, so a replay holds one frame and never
// the whole run, whatever the bytes claim.
class FrameUnpacker {
public:
    /// Reads `frames` frames of a run on `screen` from `packed`.
    FrameUnpacker(std::string packed, std::uint32_t frames, Vec2 screen);
    FrameUnpacker(FrameUnpacker&&) noexcept = default;
    FrameUnpacker& operator=(FrameUnpacker&&) noexcept = default;

    /// The next frame; false after the last one, or when the bytes hold what no packer writes
    /// (Error() then says what).
    bool Next(InputFrame& frame);
    const std::string& Error() const { return error_; }
    /// Frames read so far.
    std::uint32_t Read() const { return at_; }

private:
    void ReadGap();

    std::string packed_;
    std::unique_ptr<FrameModel> model_;
    std::unique_ptr<RangeDecoder> decoder_;  // reads packed_, which moves with this
    std::uint32_t frames_ = 0, at_ = 0;
    std::uint64_t next_ = 0;  // the next frame with input; frames_ when none
    Vec2 screen_;
    std::string error_;
};

}  // namespace vorna
