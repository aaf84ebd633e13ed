#pragma once
#include "engine/InputFrame.h"
#include "engine/World.h"

namespace vorna {

// The input snapshot of the current world's frame.
class Input {
public:
    static int touchCount() { return CurrentFrame().touchCount; }
    static const Touch& GetTouch(int i) { return CurrentFrame().touches[std::size_t(i)]; }
    static float screenWidth() { return CurrentFrame().screen.x; }
    static float screenHeight() { return CurrentFrame().screen.y; }
    static bool GetKeyDown(Key k) { return (CurrentFrame().keysDown >> unsigned(k)) & 1u; }
    /// A control that acted on a key takes it: readers later in the frame no longer see it.
    static void UseKey(Key k) { CurrentFrame().keysDown &= ~(1u << unsigned(k)); }
    static const InputFrame& Current() { return CurrentFrame(); }

    /// Hands in the input of the next frame; the scene takes it at the start of its step.
    static void Submit(const InputFrame& frame) { PendingFrame() = frame; }
    /// The frame being prepared (the screen size carries over).
    static InputFrame& Pending() { return PendingFrame(); }
    /// Step 2 of a frame: the pending input becomes current and a new one starts empty.
    static void BeginFrame() {
        CurrentFrame() = PendingFrame();
        PendingFrame().touchCount = 0;
        PendingFrame().keysDown = 0;
    }
    static void Reset() { CurrentFrame() = PendingFrame() = InputFrame{}; }

private:
    static InputFrame& CurrentFrame() { return World::Current().input; }
    static InputFrame& PendingFrame() { return World::Current().pendingInput; }
};

}  // namespace vorna
