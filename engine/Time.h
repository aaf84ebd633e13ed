#pragma once
#include <cstdint>

#include "engine/TimeState.h"
#include "engine/World.h"

namespace vorna {

// The clock of the current world. The scene advances it from the frame time it is given;
// nothing reads a wall clock.
class Time {
public:
    /// The simulation's one step: the window, headless runs, replays of daily codes and the
    /// ghost all step it, whatever the frame rate.
    static constexpr float kFixedStep = 1.0f / 60.0f;
    /// Scaled seconds of the current frame (0 while timeScale is 0).
    static float deltaTime() { return World::Current().time.deltaTime; }
    /// Scaled seconds since the world started.
    static double time() { return World::Current().time.time; }
    static float unscaledDeltaTime() { return World::Current().time.unscaledDeltaTime; }
    static double unscaledTime() { return World::Current().time.unscaledTime; }
    static float timeScale() { return World::Current().time.timeScale; }
    static void SetTimeScale(float scale) { World::Current().time.timeScale = scale < 0 ? 0 : scale; }
    static std::uint64_t frameCount() { return World::Current().time.frameCount; }
    /// Longest frame the clock accepts; longer frames are clipped (a stall is not a leap).
    static float maximumDeltaTime() { return World::Current().time.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float t) { World::Current().time.maximumDeltaTime = t; }
    /// The frame rate the game asks for; the front end honours it.
    static int targetFrameRate() { return World::Current().time.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { World::Current().time.targetFrameRate = fps; }

    /// Advances the clock by one frame of `dt` real seconds.
    static void Advance(float dt);
    /// Back to zero (a new process or a test).
    static void Reset() { World::Current().time = TimeState{}; }
    /// The whole clock.
    static const TimeState& State() { return World::Current().time; }
    static void SetState(const TimeState& s) { World::Current().time = s; }
};

}  // namespace vorna
