#pragma once
#include <array>
#include <cstdint>

#include "engine/Vec3.h"

namespace vorna {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};  // pixels, origin top-left
};

// Keys the game reads besides touches. The front end maps the keyboard onto these.
enum class Key : std::uint8_t { SkillLeft, SkillRight, Back, Confirm, Pause, Count };

// Everything the player did in one frame, as the front end (or a test, or a replay) gives it.
struct InputFrame {
    static constexpr int kMaxTouches = 10;
    std::array<Touch, kMaxTouches> touches{};
    int touchCount = 0;
    Vec2 screen{720, 1280};
    std::uint32_t keysDown = 0;  // bit per Key: pressed this frame

    void AddTouch(int fingerId, TouchPhase phase, Vec2 position) {
        if (touchCount < kMaxTouches) touches[touchCount++] = {fingerId, phase, position};
    }
    void PressKey(Key k) { keysDown |= 1u << unsigned(k); }
};

// The input snapshot of the current frame.
class Input {
public:
    static int touchCount() { return current_.touchCount; }
    static const Touch& GetTouch(int i) { return current_.touches[std::size_t(i)]; }
    static float screenWidth() { return current_.screen.x; }
    static float screenHeight() { return current_.screen.y; }
    static bool GetKeyDown(Key k) { return (current_.keysDown >> unsigned(k)) & 1u; }
    /// A control that acted on a key takes it: readers later in the frame no longer see it.
    static void UseKey(Key k) { current_.keysDown &= ~(1u << unsigned(k)); }
    static const InputFrame& Current() { return current_; }

    /// Hands in the input of the next frame; the scene takes it at the start of its step.
    static void Submit(const InputFrame& frame) { pending_ = frame; }
    /// The frame being prepared (the screen size carries over).
    static InputFrame& Pending() { return pending_; }
    /// Step 2 of a frame: the pending input becomes current and a new one starts empty.
    static void BeginFrame() {
        current_ = pending_;
        pending_.touchCount = 0;
        pending_.keysDown = 0;
    }
    static void Reset() { current_ = pending_ = InputFrame{}; }

private:
    static inline InputFrame current_{};
    static inline InputFrame pending_{};
};

}  // namespace vorna
