#pragma once
#include <array>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Random.h"
#include "engine/Vec3.h"

namespace vorna {

class Scene;
class PlayerController;

// A built-in player for headless runs and demos. It is a driver, not a rule of the game: each
// frame it reads the board ahead (the game manager's row records and enemy list) and the
// player's state, and hands in what a person would do for the next frame - a tap on the left or
// right half (begun, then ended the frame after), the left skill key for a back hop, the confirm
// key on the start screen, the game-over screen and the revive offer (or the back key to decline
// it). So a run with the bot records as an ordinary input log and replays without it. It never
// taps faster than a person would (one tap per hop in flight) and draws only from its own
// generator, never from the game's stream. It survives scene loads, so a long run is many runs.
class BotPlayer : public Behaviour {
public:
    static inline BotPlayer* Instance = nullptr;

    /// Chance of accepting a revive offer (at most `maxRevivesPerRun` per run).
    float reviveChance = 0.5f;
    std::int32_t maxRevivesPerRun = 1;
    /// Real seconds the bot looks at a screen before it presses its control.
    float screenDelay = 0.6f;
    /// Least real seconds between two taps.
    float tapInterval = 0.12f;

    /// Adds the bot to the scene (once; a second call returns the first bot).
    static BotPlayer& Install(Scene& scene, std::uint64_t seed = 7);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Runs finished (game-over screens passed) and revives asked for.
    std::int32_t runs() const { return runs_; }
    std::int32_t revives() const { return revives_; }
    std::int32_t taps() const { return taps_; }

    // The board as the bot sees it, for its planner and tests.
    enum class Cell : std::uint8_t { Free, Trap, Grave, Enemy, Pickup };
    struct View {
        static constexpr int kRows = 8;
        int firstRow = 0;  // row of cells[0]
        std::array<std::array<Cell, 3>, kRows> cells{};
        std::array<std::array<std::int32_t, 3>, kRows> enemyHP{};
        Cell At(int lane, int row) const;
        int EnemyHP(int lane, int row) const;
    };
    enum class Move : std::uint8_t { None, Left, Right, Back };
    /// The best first move from (lane, row) on the board seen, for a player with these stats.
    static Move Plan(const View& view, int lane, int row, float hpFraction, int shields, bool canBack,
                     bool backMovesRow);

private:
    void Drive(PlayerController& player);
    void Tap(float x);
    void ReadBoard(int firstRow, View& out) const;

    Random rng_;
    Vec2 heldAt_{};
    bool holding_ = false;
    float sinceTap_ = 100;
    float onScreen_ = 0;  // real seconds the current screen (start, offer, game over) has been up
    int screen_ = 0;      // which screen that is
    bool asked_ = false;  // the control of the current screen was pressed
    float waitedForWay_ = 0;
    std::int32_t runs_ = 0;
    std::int32_t revives_ = 0;
    std::int32_t revivesThisRun_ = 0;
    std::int32_t taps_ = 0;
};

}  // namespace vorna
