#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorna {

// The state of a run. Only Prepare, Playing and GameOver are ever entered; Paused and
// PreGameOver are declared for completeness and set by nobody.
enum class GameState : std::int32_t { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };

inline std::string_view GameStateName(GameState s) {
    switch (s) {
        case GameState::Prepare:
            return "Prepare";
        case GameState::Playing:
            return "Playing";
        case GameState::Paused:
            return "Paused";
        case GameState::PreGameOver:
            return "PreGameOver";
        case GameState::GameOver:
            return "GameOver";
    }
    return "Prepare";
}

}  // namespace vorna
