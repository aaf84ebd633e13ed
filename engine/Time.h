#pragma once
#include <cstdint>

namespace vorna {

struct TimeState {
    float deltaTime = 0;
    double time = 0;
    float unscaledDeltaTime = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint64_t frameCount = 0;
    int targetFrameRate = 60;
};

// The clock of the running scene. The scene advances it from the frame time it is given;
// nothing reads a wall clock.
class Time {
public:
    /// The simulation's one step: the window, headless runs, replays of daily codes and the
    /// ghost all step it, whatever the frame rate.
    static constexpr float kFixedStep = 1.0f / 60.0f;
    /// Scaled seconds of the current frame (0 while timeScale is 0).
    static float deltaTime() { return s_.deltaTime; }
    /// Scaled seconds since the process started.
    static double time() { return s_.time; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static double unscaledTime() { return s_.unscaledTime; }
    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static std::uint64_t frameCount() { return s_.frameCount; }
    /// Longest frame the clock accepts; longer frames are clipped (a stall is not a leap).
    static float maximumDeltaTime() { return s_.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float t) { s_.maximumDeltaTime = t; }
    /// The frame rate the game asks for; the front end honours it.
    static int targetFrameRate() { return s_.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }

    /// Advances the clock by one frame of `dt` real seconds.
    static void Advance(float dt);
    /// Back to zero (a new process or a test).
    static void Reset() { s_ = TimeState{}; }
    /// The whole clock, to set aside and put back around a replay.
    static const TimeState& State() { return s_; }
    static void SetState(const TimeState& s) { s_ = s; }

private:
    static inline TimeState s_{};
};

}  // namespace vorna
