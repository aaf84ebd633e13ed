#pragma once
#include <cstdint>

namespace vorna {

// The clock of one world, as Time reads it.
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

}  // namespace vorna
