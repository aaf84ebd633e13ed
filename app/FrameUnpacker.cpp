/*
 * Gives a run's frames back in order, decoding only those with input. ReadGap keeps next_ at the
 * index of the next coded frame, or at frames_ when none follows. Next hands out idle frames until
 * at_ arrives there, then decodes that frame and at once the gap behind it.
 */
#include "app/FrameUnpacker.h"

namespace vorna {
namespace {
struct Unpacking {
    RangeDecoder& decoder;
    bool bad = false;
    bool Bit(RangeDecoder::Prob& p, bool) { return decoder.Bit(p); }
};
}  // namespace

FrameUnpacker::FrameUnpacker(std::string packed, std::uint32_t frames, Vec2 screen)
    : packed_(std::move(packed)),
      model_(std::make_unique<FrameModel>()),
      decoder_(std::make_unique<RangeDecoder>(packed_)),
      frames_(frames),
      screen_(screen) {
    ReadGap();
}

void FrameUnpacker::ReadGap() {
    Unpacking c{*decoder_};
    const std::uint64_t gap = framemodel::Gap(c, *model_, 0);
    // The gap counts from the last frame with input, or from one before the first frame.
    const std::uint64_t from = model_->any ? next_ : 0;
    // Before the first coded frame the gap counts from index -1, hence the extra 1: in a run of 10
    // frames, gap 10 means index 9 and gap 11 is refused.
    const std::uint64_t left = frames_ - from + (model_->any ? 0 : 1);
    if (c.bad) {
        error_ = "a number past 64 bits";
    } else if (gap == 0) {
        next_ = frames_;
    } else if (gap >= left) {
        error_ = "a frame past the end";
    } else {
        next_ = from + gap - (model_->any ? 0 : 1);
    }
}

bool FrameUnpacker::Next(InputFrame& frame) {
    if (!error_.empty() || at_ >= frames_) return false;
    frame = InputFrame{};
    frame.screen = screen_;
    if (at_ == next_) {
        Unpacking c{*decoder_};
        framemodel::Frame(c, *model_, frame, screen_);
        if (c.bad) {
            error_ = "a frame no front end gives";
            return false;
        }
        ReadGap();
        if (!error_.empty()) return false;
    }
    ++at_;
    return true;
}

}  // namespace vorna
