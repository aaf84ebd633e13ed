#pragma once
#include <array>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Random.h"
#include "engine/Vec3.h"
#include "engine/WorldSlot.h"

namespace vorna {

class Scene;
class GameObject;
class PlayerController;

// A built-in player for headless runs and demos. It is a driver, not a rule of the game: each
// frame it reads the board ahead (the game manager's row records and enemy list, the deadly parts
// of the trap grounds and where the moving ones are in their cycle, the aim markers and thrown
// projectiles, graves, poison and sandy pits) and the player's state, and hands in what a person
// would do for the next frame - a tap on the left or right half (begun, then ended the frame
// after), the left skill key for a back hop, the confirm key on the start screen, the game-over
// screen and the revive offer (or the back key to decline it). So a run with the bot records as an
// ordinary input log and replays without it. It never taps faster than a person would (one tap
// per hop in flight) and draws only from its own generator, never from the game's stream. It
// survives scene loads, so one process plays run after run.
//
// The planner looks a few moves ahead in time: each hop is flown along the game's own arc and the
// character's trigger sphere is tested against every deadly box at the moment it passes, with the
// moving lances raised or sunk as their cycle will have them then and each marked tile deadly
// while its projectile comes down. Standing still is a move too.
class BotPlayer : public Behaviour {
public:
    static inline WorldSlot<BotPlayer*> Instance;

    /// Chance of accepting a revive offer (at most `maxRevivesPerRun` per run).
    float reviveChance = 0.5f;
    std::int32_t maxRevivesPerRun = 1;
    /// Real seconds the bot looks at a screen before it presses its control.
    float screenDelay = 0.6f;
    /// Least real seconds between two taps.
    float tapInterval = 0.12f;
    /// Past this row the bot stops hopping and lets the drain end the run (0: never), so that
    /// soak runs and whole-run tests see deaths, offers and restarts: it rarely dies by itself.
    std::int32_t giveUpAtRow = 0;
    /// Chance that a chosen hop goes the other way: a careless player, whose runs end in every
    /// way a run can (0: never).
    float slip = 0;

    /// Adds the bot to the scene (once; a second call returns the first bot).
    static BotPlayer& Install(Scene& scene, std::uint64_t seed = 7);
    /// Objects followed from frame to frame (aim markers, projectiles, moving lances) of each kind.
    static constexpr int kTracks = 32;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Runs finished (game-over screens passed) and revives asked for.
    std::int32_t runs() const { return runs_; }
    std::int32_t revives() const { return revives_; }
    std::int32_t taps() const { return taps_; }

    // The board as the bot sees it, for its planner and tests. Times are seconds from now.
    enum class Cell : std::uint8_t { Free, Trap, Grave, Enemy, Pickup, Health, Shield, Poison, Sand };
    /// A moving lance's cycle: rest at one end, move to the other, rest, move back.
    struct LanceCycle {
        float height = 0;   // of the part above its ground now
        float low = -0.1f;  // rest heights
        float high = 1.5f;
        float wait = 2, move = 0.5f;
        float phaseEnd = 2;  // when the current rest or move ends
        bool moving = false;
        int dir = 1;  // of the current move, or of the next one while resting
        /// The part's height above its ground at time t.
        float HeightAt(float t) const;
    };
    /// Something deadly to touch: a box (world bounds now), deadly from `from` to `to`; a lance's
    /// box moves with its cycle.
    struct Box {
        Vec3 lo, hi;
        float from = -1e9f, to = 1e9f;
        std::int8_t lance = -1;  // index into lances
    };
    struct View {
        static constexpr int kRows = 10;
        static constexpr int kBoxes = 64;
        static constexpr int kLances = 12;
        int firstRow = 0;  // row of cells[0]
        std::array<std::array<Cell, 3>, kRows> cells{};
        std::array<std::array<std::int32_t, 3>, kRows> enemyHP{};
        std::array<Box, kBoxes> boxes{};
        int boxCount = 0;
        std::array<LanceCycle, kLances> lances{};
        int lanceCount = 0;
        Cell At(int lane, int row) const;
        int EnemyHP(int lane, int row) const;
        void Set(int lane, int row, Cell c, int hp = 0);
        void AddBox(const Box& b);
        /// The deadly part of a plain trap ground on the tile, as the game's pits have it.
        void AddTrap(int lane, int row);
        /// A tile that a projectile comes down on between the two times.
        void AddStrike(int lane, int row, float from, float to);
    };
    /// The character as the planner sees it: where it stands (or will land) and when.
    struct Mover {
        int lane = 1, row = 0;
        float at = 0;                            // when it stands there (and may take off)
        float hp = 100, maxHP = 100, drain = 5;  // drain: hit points per second
        float mp = 0, backCost = 20, manaRegen = 5;
        int shields = 0;
        float backLimit = 0;  // a back hop from a row above this one goes a row back
        bool mayWait = true;  // false while a sandy pit pulls it down
        float hopTime = 0.35f, jumpHeight = 1;
        float radius = 0.5f, centreY = 0.7f;  // its trigger sphere above the standing point
    };
    enum class Move : std::uint8_t { None, Left, Right, Back };
    /// The best first move for the character on the board seen; None is to stand a moment.
    static Move Plan(const View& view, const Mover& mover);
    /// The board from `firstRow` on as the bot sees it now (after its LateUpdate of this frame).
    void ReadBoard(int firstRow, View& out);

private:
    void Drive(PlayerController& player);
    void Tap(float x);
    void Track();
    void ResetTracks();

    // What the bot remembers between frames: when each aim marker and each projectile appeared,
    // and where each moving lance is in its cycle.
    struct MarkerTrack {
        const GameObject* object = nullptr;
        std::uint64_t frame = 0;  // last seen
        double seen = 0;          // first seen, game time
    };
    struct LanceTrack {
        const GameObject* object = nullptr;
        std::uint64_t frame = 0;
        float z = 0, y = 0;
        double phaseStart = 0;  // of its current rest or move, game time
        bool moving = false;
    };
    View view_;
    std::array<MarkerTrack, kTracks> markers_{};
    std::array<LanceTrack, kTracks> lanceTracks_{};
    const void* trackedManager_ = nullptr;

    Random rng_;
    Vec2 heldAt_{};
    bool holding_ = false;
    float sinceTap_ = 100;
    float onScreen_ = 0;  // real seconds the current screen (start, offer, game over) has been up
    int screen_ = 0;      // which screen that is
    bool asked_ = false;  // the control of the current screen was pressed
    std::int32_t runs_ = 0;
    std::int32_t revives_ = 0;
    std::int32_t revivesThisRun_ = 0;
    std::int32_t taps_ = 0;
};

}  // namespace vorna
