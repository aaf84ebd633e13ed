/*
 * Packs a run as a gap, then a frame, for each frame that differs from an idle one on the run's
 * screen. Add drives the shared field coder through Packing, which hands each bit to the encoder.
 * Finish closes a copy of the stream, so frames can still be added afterwards.
 */
#include "app/FramePacker.h"

#include "engine/Assert.h"

namespace vorna {
namespace {
struct Packing {
    RangeEncoder& encoder;
    bool bad = false;
    bool Bit(RangeEncoder::Prob& p, bool bit) {
        encoder.Bit(p, bit);
        return bit;
    }
};
}  // namespace

FramePacker::FramePacker() : model_(std::make_unique<FrameModel>()) {}
FramePacker::FramePacker(const FramePacker& other)
    : model_(std::make_unique<FrameModel>(*other.model_)),
      encoder_(other.encoder_),
      frames_(other.frames_),
      lastWithInput_(other.lastWithInput_),
      screen_(other.screen_) {}
FramePacker& FramePacker::operator=(const FramePacker& other) {
    if (this != &other) *this = FramePacker(other);
    return *this;
}
FramePacker::~FramePacker() = default;

void FramePacker::Add(const InputFrame& frame) {
    VORNA_ASSERT(frames_ < UINT32_MAX, "a run of more frames than a code can count");
    VORNA_ASSERT(frame.touchCount >= 0 && frame.touchCount <= InputFrame::kMaxTouches &&
                     (frame.keysDown >> unsigned(Key::Count)) == 0,
                 "a frame no front end gives");
    if (frames_ == 0) screen_ = frame.screen;
    if (frame.touchCount || frame.keysDown || !framemodel::SameBits(frame.screen, screen_)) {
        Packing c{encoder_};
        // lastWithInput_ starts at -1, so input in frame 0 codes gap 1 and input in frames 3 and 5
        // codes a gap of 2 between them. No real gap is 0, which leaves 0 free as the end mark.
        framemodel::Gap(c, *model_, std::uint64_t(std::int64_t(frames_) - lastWithInput_));
        // Frame writes each coded value back into its argument, so it needs a frame it may change.
        InputFrame copy = frame;
        framemodel::Frame(c, *model_, copy, screen_);  // a screen or touch no device has: refused when read
        lastWithInput_ = frames_;
    }
    ++frames_;
}

std::string FramePacker::Finish() const {
    RangeEncoder done = encoder_;
    // Coding the end mark moves a probability, so the model is copied as well as the encoder.
    FrameModel model = *model_;
    Packing c{done};
    framemodel::Gap(c, model, 0);
    return done.Finish();
}

}  // namespace vorna
