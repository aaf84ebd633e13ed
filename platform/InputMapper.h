#pragma once
// Turns SDL's events into the game's input: fingers (normalised positions → logical pixels),
// the left mouse button as one finger, Left/A and Right/D as taps on the two halves of the
// screen, Q/Down and E/Up as the skill buttons, Escape as back, Space/Enter as confirm.
#include <SDL_events.h>

#include <array>
#include <cstdint>

#include "engine/Input.h"

namespace vorna {

class InputMapper {
public:
    /// Records one event; `logical` is the window size in logical pixels.
    void Handle(const SDL_Event& event, InputFrame& frame, Vec2 logical);
    /// After the events of a frame: writes each finger's touch of this frame into `frame`
    /// (Began, Moved, Stationary while held, Ended; a press and release within one frame
    /// shows as Began now and Ended next frame).
    void Flush(InputFrame& frame);
    /// Drops every held finger (focus lost).
    void CancelAll(InputFrame& frame);
    int heldCount() const;

private:
    enum class Happened : std::uint8_t { None, Began, Moved, Ended };
    struct Slot {
        bool used = false;
        std::int64_t key = 0;
        Vec2 pos{};
        Happened happened = Happened::None;
        bool endAfterBegin = false;
        bool endNow = false;
    };
    Slot* Find(std::int64_t key);
    void Down(std::int64_t key, Vec2 p);
    void Move(std::int64_t key, Vec2 p);
    void Up(std::int64_t key, Vec2 p);
    std::array<Slot, InputFrame::kMaxTouches> slots_{};
};

}  // namespace vorna
