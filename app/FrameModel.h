#pragma once
// What the packer of a run's input and its unpacker share: the adaptive probabilities and one
// function per field that codes it in either direction, so the two can never read a field
// differently. A coder `C` has `bool Bit(Prob&, bool)`: the packer codes the bit it is given,
// the unpacker returns the bit it reads; `C::bad` is set by a value no packer writes.
//
// A frame is coded only when it holds input (a touch, a key or its own screen size); between two
// such frames lies a gap of idle ones. Each field is predicted from the frame coded before it:
// a finger's id and position mostly stay, its phase follows its last one, a position is most
// often one of the few seen last, and else a few whole pixels from the last.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "app/RangeEncoder.h"
#include "engine/InputFrame.h"

namespace vorna::framemodel {

using Prob = RangeEncoder::Prob;

// A number of up to 64 bits: its width, then the bits below the top one.
struct NumberProbs {
    std::array<Prob, 128> width;
    std::array<std::array<Prob, 64>, 65> low;
};
// A float's bit pattern: sign and exponent as one symbol, then the mantissa bit by bit.
struct FloatProbs {
    std::array<Prob, 512> head;
    std::array<Prob, 23> mantissa;
};

constexpr int kRecent = 8;          // positions remembered
constexpr std::uint32_t kNew = 15;  // the slot symbol of a position not among them
constexpr int kPhases = 5;          // TouchPhase::Began .. Canceled
constexpr int kNoPhase = kPhases;   // the context of a touch with none before it

// Only arrays of probabilities, so every one starts even in one fill.
struct Probs {
    std::array<NumberProbs, kPhases + 3> gap;  // by the phase of the last frame's first touch
    std::array<Prob, 2> ownScreen;
    std::array<Prob, 2> hasKeys;  // by whether the last frame had keys
    std::array<Prob, 1u << unsigned(Key::Count)> keys;
    std::array<std::array<Prob, 16>, InputFrame::kMaxTouches + 1> touchCount;  // by the last count
    std::array<Prob, kNoPhase + 1> sameFinger;
    NumberProbs finger;
    std::array<std::array<Prob, 8>, kNoPhase + 1> phase;  // by the finger's phase before
    std::array<Prob, kPhases> samePosition;               // by the phase now
    std::array<Prob, 16> slot;
    std::array<Prob, 1> whole;
    NumberProbs dx, dy;  // a position in whole pixels: its steps from the last one
    FloatProbs x, y, screenX, screenY;
};

static_assert(sizeof(Probs) % sizeof(Prob) == 0);

}  // namespace vorna::framemodel

namespace vorna {

// The probabilities and what the last coded frame predicts, the same on both sides.
struct FrameModel {
    FrameModel() {
        std::fill_n(reinterpret_cast<framemodel::Prob*>(&probs),
                    sizeof(framemodel::Probs) / sizeof(framemodel::Prob), RangeEncoder::kEven);
    }
    framemodel::Probs probs;
    InputFrame last;  // the frame coded before, for its predictions
    bool any = false;
    std::array<Vec2, framemodel::kRecent> recent{};  // the last positions, the latest first, all different
    int recentCount = 0;
};

}  // namespace vorna

namespace vorna::framemodel {

inline bool SameBits(Vec2 a, Vec2 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

template <class C>
std::uint32_t Tree(C& c, Prob* probs, int bits, std::uint32_t value) {
    std::uint32_t node = 1;
    for (int i = bits - 1; i >= 0; --i)
        node = (node << 1) | std::uint32_t(c.Bit(probs[node], (value >> i) & 1));
    return node - (1u << bits);
}

template <class C>
std::uint64_t Number(C& c, NumberProbs& p, std::uint64_t value) {
    const std::uint32_t width =
        Tree(c, p.width.data(), 7, value ? 64 - unsigned(std::countl_zero(value)) : 0);
    if (width > 64) {
        c.bad = true;
        return 0;
    }
    if (width == 0) return 0;
    std::uint64_t out = 1;
    for (int i = int(width) - 2; i >= 0; --i)
        out = (out << 1) | std::uint64_t(c.Bit(p.low[width][std::size_t(i)], (value >> i) & 1));
    return out;
}

template <class C>
float Float(C& c, FloatProbs& p, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    std::uint32_t out = Tree(c, p.head.data(), 9, bits >> 23);
    for (int i = 22; i >= 0; --i)
        out = (out << 1) | std::uint32_t(c.Bit(p.mantissa[std::size_t(i)], (bits >> i) & 1));
    return std::bit_cast<float>(out);
}

/// A screen a device can have: a forged one must not hand the simulation a NaN or a billion pixels.
inline bool SaneScreen(Vec2 s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && s.x >= 1 && s.y >= 1 && s.x <= 1e5f && s.y <= 1e5f;
}

/// A whole number of pixels that reads back to the very same float (so not -0).
inline bool Whole(float v) {
    return std::fabs(v) < 16777216.0f &&
           std::bit_cast<std::uint32_t>(float(std::int32_t(v))) == std::bit_cast<std::uint32_t>(v);
}

template <class C>
float Step(C& c, NumberProbs& p, float from, float to) {
    const std::int64_t step = Whole(to) ? std::int64_t(to) - std::int64_t(from) : 0;
    const std::uint64_t zigzag = Number(c, p, (std::uint64_t(step) << 1) ^ std::uint64_t(step >> 63));
    const std::int64_t at = std::int64_t(from) + (std::int64_t(zigzag >> 1) ^ -std::int64_t(zigzag & 1));
    if (at <= -16777216 || at >= 16777216) {
        c.bad = true;
        return 0;
    }
    return float(at);
}

inline int PhaseOf(const InputFrame& f) {
    return f.touchCount ? int(f.touches[0].phase) : kNoPhase;
}

/// The count of frames from the one coded last (from one before the first frame, at the start) to
/// the next one with input; 0 when none follows.
template <class C>
std::uint64_t Gap(C& c, FrameModel& m, std::uint64_t gap) {
    const int context = !m.any ? kPhases + 2 : m.last.keysDown ? kPhases + 1 : PhaseOf(m.last);
    return Number(c, m.probs.gap[std::size_t(context)], gap);
}

inline void Remember(FrameModel& m, Vec2 at) {
    int i = 0;
    while (i < m.recentCount && !SameBits(m.recent[std::size_t(i)], at)) ++i;
    if (i == m.recentCount) {
        if (m.recentCount < kRecent) ++m.recentCount;
        i = m.recentCount - 1;
    }
    std::copy_backward(m.recent.begin(), m.recent.begin() + i, m.recent.begin() + i + 1);
    m.recent[0] = at;
}

/// One frame with input: `f` holds the packer's frame, or receives the unpacker's (which starts
/// as an idle frame on `screen`).
template <class C>
void Frame(C& c, FrameModel& m, InputFrame& f, Vec2 screen) {
    Probs& p = m.probs;
    const InputFrame& last = m.last;
    if (c.Bit(p.ownScreen[0], !SameBits(f.screen, screen))) {
        f.screen.x = Float(c, p.screenX, f.screen.x);
        f.screen.y = Float(c, p.screenY, f.screen.y);
        if (!SaneScreen(f.screen)) c.bad = true;
    } else {
        f.screen = screen;
    }
    f.keysDown = c.Bit(p.hasKeys[last.keysDown != 0], f.keysDown != 0)
                     ? Tree(c, p.keys.data(), int(Key::Count), f.keysDown)
                     : 0;
    const std::uint32_t count =
        Tree(c, p.touchCount[std::size_t(last.touchCount)].data(), 4, std::uint32_t(f.touchCount));
    if (count > std::uint32_t(InputFrame::kMaxTouches)) {
        c.bad = true;
        return;
    }
    f.touchCount = int(count);
    for (int t = 0; t < f.touchCount && !c.bad; ++t) {
        Touch& touch = f.touches[std::size_t(t)];
        const Touch* before = t < last.touchCount ? &last.touches[std::size_t(t)] : nullptr;
        const int was = before ? int(before->phase) : kNoPhase;
        if (before && c.Bit(p.sameFinger[std::size_t(was)], touch.fingerId == before->fingerId)) {
            touch.fingerId = before->fingerId;
        } else {
            const auto zigzag = Number(c, p.finger,
                                       (std::uint64_t(std::int64_t(touch.fingerId)) << 1) ^
                                           std::uint64_t(std::int64_t(touch.fingerId) >> 63));
            const std::int64_t id = std::int64_t(zigzag >> 1) ^ -std::int64_t(zigzag & 1);
            if (id < INT32_MIN || id > INT32_MAX) c.bad = true;
            touch.fingerId = int(std::clamp<std::int64_t>(id, INT32_MIN, INT32_MAX));
        }
        const std::uint32_t phase = Tree(c, p.phase[std::size_t(was)].data(), 3, std::uint32_t(touch.phase));
        if (phase >= std::uint32_t(kPhases)) {
            c.bad = true;
            return;
        }
        touch.phase = TouchPhase(phase);
        if (before && c.Bit(p.samePosition[phase], SameBits(touch.position, before->position))) {
            touch.position = before->position;
        } else {
            std::uint32_t slot = 0;
            while (slot < std::uint32_t(m.recentCount) && !SameBits(m.recent[slot], touch.position)) ++slot;
            slot = Tree(c, p.slot.data(), 4, slot < std::uint32_t(m.recentCount) ? slot : kNew);
            if (slot < std::uint32_t(m.recentCount)) {
                touch.position = m.recent[slot];
            } else if (slot == kNew) {
                // Whole pixels as steps from the last place touched; anything else as it is.
                const Vec2 from =
                    m.recentCount && Whole(m.recent[0].x) && Whole(m.recent[0].y) ? m.recent[0] : Vec2{0, 0};
                if (c.Bit(p.whole[0], Whole(touch.position.x) && Whole(touch.position.y))) {
                    touch.position.x = Step(c, p.dx, from.x, touch.position.x);
                    touch.position.y = Step(c, p.dy, from.y, touch.position.y);
                } else {
                    touch.position.x = Float(c, p.x, touch.position.x);
                    touch.position.y = Float(c, p.y, touch.position.y);
                    if (!std::isfinite(touch.position.x) || !std::isfinite(touch.position.y)) c.bad = true;
                }
            } else {
                c.bad = true;
                return;
            }
        }
        Remember(m, touch.position);
    }
    m.last = f;
    m.any = true;
}

}  // namespace vorna::framemodel
