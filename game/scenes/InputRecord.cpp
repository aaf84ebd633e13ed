/*
 * Packs each frame's time, keys, screen and touches into bytes and reads them back in order.
 * Append only raises the count of open_ while touchless frames stay the same; another frame makes
 * WriteEntry put the open entry into bytes_, without the fields equal to the last entry's.
 * Reader::Next undoes this with its own last values and gives the frames still in open_ at the
 * end. WriteEntry and Next must agree on the order and width of every field.
 */
#include "game/scenes/InputRecord.h"

#include <cstring>

namespace vorna {
namespace {
// An entry opens with a byte of flags: which fields follow, then its frame count.
constexpr std::uint8_t kTime = 1, kKeys = 2, kScreen = 4, kTouches = 8;
// The longest entry: flags, time, keys, screen, count, and every touch.
constexpr std::size_t kLongestEntry = 1 + 4 + 5 + 8 + 5 + 1 + InputFrame::kMaxTouches * (5 + 1 + 8);

// Takes the low seven bits first, and a set top bit means another byte follows: 0xAC 0x02 gives 44
// + (2 << 7) = 300. Five bytes at most are read, enough for 32 bits, and `at` ends on the byte
// after the number.
std::uint32_t ReadVarint(const std::vector<std::uint8_t>& b, std::size_t& at) {
    std::uint32_t v = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t byte = b[at++];
        v |= std::uint32_t(byte & 0x7F) << shift;
        if (!(byte & 0x80)) break;
    }
    return v;
}
float ReadFloat(const std::vector<std::uint8_t>& b, std::size_t& at) {
    float f;
    std::memcpy(&f, &b[at], sizeof f);
    at += sizeof f;
    return f;
}
// Compares bits, not values, so 0 and -0 count as different and the replay gets exactly the floats
// that were played.
bool Same(Vec2 a, Vec2 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameTime(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

// The last fields must go back to the values a new Reader starts with, since the first entry
// leaves out whatever equals them.
void InputRecord::Clear() {
    bytes_.clear();
    frames_ = 0;
    full_ = false;
    open_ = {};
    lastDt_ = 0;
    lastKeys_ = 0;
    lastScreen_ = InputFrame{}.screen;
}

void InputRecord::WriteVarint(std::uint32_t v) {
    while (v >= 0x80) {
        bytes_.push_back(std::uint8_t(v | 0x80));
        v >>= 7;
    }
    bytes_.push_back(std::uint8_t(v));
}

void InputRecord::WriteFloat(float f) {
    std::uint8_t raw[sizeof f];
    std::memcpy(raw, &f, sizeof f);
    bytes_.insert(bytes_.end(), raw, raw + sizeof f);
}

void InputRecord::WriteEntry(const Run& run, const InputFrame* touches) {
    // Kept as an index because the writes below may move the bytes; the flags are known only once
    // the fields are written.
    const std::size_t flagsAt = bytes_.size();
    bytes_.push_back(0);
    std::uint8_t flags = 0;
    if (!SameTime(run.dt, lastDt_)) {
        flags |= kTime;
        WriteFloat(run.dt);
    }
    if (run.keys != lastKeys_) {
        flags |= kKeys;
        WriteVarint(run.keys);
    }
    if (!Same(run.screen, lastScreen_)) {
        flags |= kScreen;
        WriteFloat(run.screen.x);
        WriteFloat(run.screen.y);
    }
    if (touches) {
        flags |= kTouches;
        bytes_.push_back(std::uint8_t(touches->touchCount));
        for (int i = 0; i < touches->touchCount; ++i) {
            const Touch& t = touches->touches[std::size_t(i)];
            // A negative id survives the cast and is cast back in Next, at the cost of five bytes.
            WriteVarint(std::uint32_t(t.fingerId));
            bytes_.push_back(std::uint8_t(t.phase));
            WriteFloat(t.position.x);
            WriteFloat(t.position.y);
        }
    }
    bytes_[flagsAt] = flags;
    WriteVarint(run.count);
    lastDt_ = run.dt;
    lastKeys_ = run.keys;
    lastScreen_ = run.screen;
}

bool InputRecord::Append(float dt, const InputFrame& input) {
    if (full_) return false;
    const bool alike = open_.count > 0 && input.touchCount == 0 && SameTime(dt, open_.dt) &&
                       input.keysDown == open_.keys && Same(input.screen, open_.screen);
    if (alike && open_.count < 0xFFFFFFFFu) {
        ++open_.count;
        ++frames_;
        return true;
    }
    // Room for two entries: the open one and a frame with touches right after it. On refusal open_
    // stays as it is, so the reader still gives its frames.
    if (bytes_.size() + 2 * kLongestEntry > kMaxBytes) {
        full_ = true;
        return false;
    }
    if (open_.count > 0) WriteEntry(open_, nullptr);
    open_ = {dt, input.keysDown, input.screen, 1};
    if (input.touchCount > 0) {
        // A frame with touches is an entry of its own, written at once.
        WriteEntry(open_, &input);
        // The entry is already in the bytes; a count left at 1 would write it a second time.
        open_.count = 0;
    }
    ++frames_;
    return true;
}

std::vector<float> InputRecord::FrameTimes() const {
    std::vector<float> out;
    out.reserve(frames_);
    Reader reader(*this);
    float dt;
    InputFrame frame;
    while (reader.Next(dt, frame)) out.push_back(dt);
    return out;
}

bool InputRecord::Reader::Next(float& dt, InputFrame& input) {
    if (!record_) return false;
    const std::vector<std::uint8_t>& b = record_->bytes_;
    if (left_ == 0 && at_ < b.size()) {
        const std::uint8_t flags = b[at_++];
        if (flags & kTime) dt_ = ReadFloat(b, at_);
        if (flags & kKeys) keys_ = ReadVarint(b, at_);
        if (flags & kScreen) {
            screen_.x = ReadFloat(b, at_);
            screen_.y = ReadFloat(b, at_);
        }
        frame_ = InputFrame{};
        frame_.keysDown = keys_;
        frame_.screen = screen_;
        if (flags & kTouches) {
            frame_.touchCount = b[at_++];
            for (int i = 0; i < frame_.touchCount; ++i) {
                Touch& t = frame_.touches[std::size_t(i)];
                t.fingerId = int(ReadVarint(b, at_));
                t.phase = TouchPhase(b[at_++]);
                t.position.x = ReadFloat(b, at_);
                t.position.y = ReadFloat(b, at_);
            }
        }
        left_ = ReadVarint(b, at_);
    } else if (left_ == 0 && !openGiven_ && record_->open_.count > 0) {
        // The frames still held open at the end of the record.
        openGiven_ = true;
        const Run& open = record_->open_;
        dt_ = open.dt;
        frame_ = InputFrame{};
        frame_.keysDown = open.keys;
        frame_.screen = open.screen;
        left_ = open.count;
    }
    if (left_ == 0) return false;
    --left_;
    dt = dt_;
    input = frame_;
    return true;
}

}  // namespace vorna
