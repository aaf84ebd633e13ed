#pragma once
// The single manager of a run: the game state and its event, the revive offer, the end and the
// restart of a run, the tuning numbers the player and the world read, the map sequence with its
// difficulty ramp, and the row generator that grows the board ahead of the player.
// [SECTION] shared statics  [SECTION] tuning  [SECTION] maps and ramp  [SECTION] generator
// [SECTION] operations
// The implementation is split: GameManager.cpp (life cycle and run flow), GameManagerMaps.cpp
// (map sequence and ramp), GameManagerRows.cpp (row generation).
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/WorldEvent.h"
#include "engine/WorldSlot.h"
#include "game/core/GameState.h"
#include "game/core/PoolTypeNames.h"
#include "game/flow/LaneList.h"
#include "game/flow/SquareRow.h"

namespace vorna {

class BackGroundScrollerController;
class GameObject;
class MapController;
class Material;
class PlayerController;
struct Color;

class GameManager : public Behaviour {
public:
    // [SECTION] shared statics (they outlive a reload of the scene)
    static inline WorldSlot<GameManager*> Instance;
    /// New state, old state; raised after each real change.
    static inline WorldEvent<vorna::GameState, vorna::GameState> GameStateChanged;
    /// Raised once at each change of map, after the materials were recoloured.
    static inline WorldEvent<> ChangeGround;
    /// Set by RestartGame: the next start-up skips Prepare.
    static inline WorldSlot<bool> isRestart{false};
    /// Runs ended through Death since the application started (memory only).
    static inline WorldSlot<std::int32_t> GameCount{0};

    // Constants of the board.
    static constexpr std::int32_t mapLengthUnit = 8;
    static constexpr float SizeSquare = 3.0f;
    static constexpr float PosYCollectItem = 0.4f;
    static constexpr std::int32_t LimitContEnemy = 6;
    static constexpr std::int32_t LimitSafe = 4;

    // [SECTION] tuning (the scene data may override them)
    Ref<PlayerController> playerController;
    Ref<BackGroundScrollerController> bgController;
    /// The revive offer panel.
    Ref<GameObject> fuhuo;
    std::int32_t targetFrameRate = 30;
    std::int32_t levelMax = 30;
    std::int32_t experienceUp = 250;
    float manaRegen = 5;
    std::int32_t maxStepReset = 10;
    std::int32_t maxBonusXP = 50;
    float coinFrequency = 0.1f;
    float powerUpFrequency = 0.1f;
    /// The row the board follows when the scene has no player (tests and tools drive it).
    std::int32_t fallbackPlayerRow = 0;

    // [SECTION] maps and ramp
    std::vector<Ref<GameObject>> MapList;
    std::vector<::vorna::MapController*> MapController;
    std::int32_t MapIndex = 0;
    MapName CurrentMap = MapName::None;
    std::int32_t stoneMiles = 0;
    bool IsChangeColor = false;
    std::array<Material*, 2> squareGroundMaterial{};
    std::array<Material*, 2> squareGroundMaterialSub{};
    Material* groundHorMaterial = nullptr;
    Material* groundHorMaterialSub = nullptr;
    Material* groundVerMaterial = nullptr;
    Material* groundVerMaterialSub = nullptr;
    std::int32_t highLocalY = 0;
    float bleedSpeed = 5, bleedUpIndex = 0.02f, maxBleedSpeed = 10;
    float objectProb = 0.3f, objectUpIndex = 0.01f, maxObjectProb = 0.7f;
    float enemyProb = 0.3f, enemyUpIndex = 0.003f, maxEnemyProb = 0.7f;
    float dangerEnemyProb = 0.3f, dangerEnemyUpIndex = 0.005f, maxDangerEnemyProb = 0.7f;
    std::array<float, 5> groundBoard{};
    std::array<float, 5> enemyBoard{};
    std::int32_t pointerGround = 0;
    std::int32_t pointerEnemy = 0;
    /// Ramp steps taken so far (for the trace and tests).
    std::int32_t rampSteps = 0;

    // [SECTION] generator
    std::int32_t rowIndex = 8;
    std::int32_t LocalRange = 8;
    std::int32_t queueSquareNumber = 7;
    std::int32_t CountEnemy = 0;
    std::int32_t CountGround = 0;
    std::int32_t CountPower = 0;
    std::vector<Ref<GameObject>> EnemyList;
    std::vector<SquareRow> RowMap;
    std::int32_t minTrap = 2, maxTrap = 4;
    std::int32_t minEnemy = 1, maxEnemy = 2;
    std::int32_t continuousSafe = 0;
    std::int32_t continuousEnemy = 0;
    bool isContinuousSafe = true;
    bool isContinuousEnemy = false;
    bool isCreateHazard = false;
    bool isCreateEnemy = false;
    bool isDark = false;

    // [SECTION] operations
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    vorna::GameState GameState() const { return _gameState; }
    /// Stores the state and raises GameStateChanged(new, old); the same state again does nothing.
    void SetGameState(vorna::GameState value);

    void PrepareGame();
    void StartGame();
    /// Freezes the game (time scale 0) and shows the revive offer.
    void GameOver();
    /// Asks the ad bridge for a revive video.
    void VideoResurrection();
    /// After a watched revive video: offer hidden, time scale 1.
    void ContinueGame();
    /// Ends the run: the player's death, music off, game-over clip, GameOver, GameCount + 1.
    void Death();
    /// Reloads the scene after `delay` seconds of game time; the new run skips Prepare.
    void RestartGame(float delay);
    void HidePlayer();
    void ShowPlayer();

    /// The player's row (the fallback row when the scene has no player).
    std::int32_t PlayerRow() const;
    /// The player's world Z (the fallback row's Z when there is none).
    float PlayerZ() const;
    /// The current map's configuration, or nullptr when the scene has no maps.
    ::vorna::MapController* CurrentMapController() const;

    /// Generates the next row (the per-frame update calls it).
    void CreateSquareRow();
    /// Tries with fair rows before the last one falls back to a single trap ground.
    static constexpr int kFairAttempts = 8;
    /// Whether a row leaves a trap-free forward hop from one of the `reach` lanes (a bit per
    /// lane) of the row before; `next` gets the lanes reached.
    static bool LeavesForwardHop(const SquareRow& row, std::uint8_t reach, std::uint8_t& next);
    /// Lanes of the last generated row that forward hops can reach (kept with fair rows on).
    std::uint8_t fairReach_ = 0b111;
    /// Lays tiles for the lanes of `posList` on row `row`, then flips the shading phase.
    void CreateSquare(const LaneList& posList, std::int32_t row);
    void CreateCoin(int posX, LaneList& posList, SquareRow& squareRow);
    void CreatePowerUp(int posX, LaneList& posList, SquareRow& squareRow);
    void CreateEnemyObject(int posX, LaneList& posList, SquareRow& squareRow, std::int32_t& enemyIndex,
                           bool& isCreate);

    /// Builds groundBoard and enemyBoard from the current chances and ceilings.
    void BuildBoards();
    /// Colours a material set (tiles light and dark, strips dark) from a map colour.
    void ColorSet(bool sub, Color color);
    /// The darker shade of a map colour: 40 % of the way towards opaque black.
    static Color DarkShade(Color c);
    /// The map-change check of the per-frame update.
    void CheckMapChange();
    /// The ramp step of the per-frame update.
    void StepRamp();

private:
    /// Hands every object thrown at the character and still in flight back to the pool.
    void ReturnShotsAtPlayer();
    Routine InitializeGround();
    Routine CRRestartGame(float delay);
    void PlaceRowObject(GameObject* obj, int lane, float height);
    /// One object from the pool for the row being generated.
    GameObject* Take(std::string_view type);
    /// Generates a row; attempt 0 is the plain generator, attempts from 1 keep the fair-rows
    /// guarantee. False when the row was taken back to be placed again.
    bool GenerateRow(int fairAttempt);
    void TraceRow(const SquareRow& r, const char* kind, const std::array<std::string_view, 3>& types) const;

    vorna::GameState _gameState = vorna::GameState::Prepare;
    // Pool types placed on each lane of the row being generated (for the trace).
    std::array<std::string_view, 3> rowTypes_{};
    // The objects the row being generated took from the pool, while fair rows may take it back.
    std::vector<GameObject*> fairPlaced_;
    bool fairTracking_ = false;
};

}  // namespace vorna
