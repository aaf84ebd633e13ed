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

}  // namespace vorna
