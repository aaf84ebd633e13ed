#include "game/flow/GameManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/core/SoundService.h"
#include "game/core/TraceLog.h"
#include "game/enemies/FiredObjectController.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"

namespace vorna {

// [SECTION] life cycle

void GameManager::Awake() {
    fairPlaced_.reserve(16);  // a row places at most a dozen objects; no allocation during play
    if (Instance && Instance != this) {
        // A second manager replaces the first one at once.
        GameObject* older = Instance->gameObject();
        Instance = nullptr;
        if (scene().Walking())
            scene().Destroy(older);
        else
            scene().DestroyImmediate(older);
    }
    Instance = this;

    MapIndex = Random::RangeInt(0, int(MapList.size()));
    highLocalY = 0;
    RowMap.clear();
    for (int r = -3; r <= 6; ++r) RowMap.push_back(SquareRow{r, {}});
    queueSquareNumber = 7;
    EnemyList.clear();
    // The board keeps at most a few enemies a row over its rows ahead and behind.
    EnemyList.reserve(64);

    playerController.Reset();
    if (GameObject* p = scene().FindWithTag("Player")) playerController = p->GetComponent<PlayerController>();
    if (!playerController) Log::Info("null player");

    MapController.clear();
    for (const Ref<GameObject>& m : MapList)
        if (GameObject* o = m.Get())
            if (auto* c = o->GetComponent<::vorna::MapController>()) MapController.push_back(c);
    if (::vorna::MapController* map = CurrentMapController()) {
        stoneMiles = map->mapLength * mapLengthUnit;
        CurrentMap = map->mapName;
    }
}

void GameManager::OnEnable() {
    Listen(PlayerController::PlayerDied, [this] { GameOver(); });
}

void GameManager::Start() {
    Time::SetTargetFrameRate(targetFrameRate);
    if (ScoreManager* score = ScoreManager::Instance) {
        score->ResetDistance();
        score->ResetExperience();
        score->ResetStreak();
    }
    BuildBoards();
    // The HUD's buff panel holds every kind of buff at once without growing in play.
    if (GameObject* panel = scene().FindWithTag("BuffPanel")) panel->ReserveChildren(8);
    StartRoutine(InitializeGround());
    if (::vorna::MapController* map = CurrentMapController()) ColorSet(false, map->ColorGround);
    PrepareGame();
}

void GameManager::Update() {
    CheckMapChange();
    // The row trigger: the board must reach LocalRange rows ahead of the player.
    if (rowIndex - PlayerRow() < LocalRange) {
        --queueSquareNumber;
        if (queueSquareNumber <= 0) CreateSquareRow();
    }
    StepRamp();
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Routine GameManager::InitializeGround() {
    co_await Wait::EndOfFrame();
    for (int row = -3; row <= 8; ++row) CreateSquare(LaneList::All(), row);
}

// [SECTION] state

void GameManager::SetGameState(vorna::GameState value) {
    if (value == _gameState) return;
    const vorna::GameState old = _gameState;
    _gameState = value;
    if (TraceLog::Enabled())
        TraceLog::Emit("state", {{"new", GameStateName(value)}, {"old", GameStateName(old)}});
    if (GameStateChanged.HasSubscribers()) GameStateChanged.Raise(value, old);
}

void GameManager::PrepareGame() {
    SetGameState(vorna::GameState::Prepare);
    if (isRestart) {
        isRestart = false;
        StartGame();
    }
}

void GameManager::StartGame() {
    SetGameState(vorna::GameState::Playing);
    SoundService::Current().PlayMusic(true);
}

void GameManager::GameOver() {
    Time::SetTimeScale(0);
    if (GameObject* offer = fuhuo.Get()) offer->SetActive(true);
}

void GameManager::VideoResurrection() {
    AndroidAdBridge::ShiPin_Id = 2;
    if (AndroidAdBridge* bridge = AndroidAdBridge::Instance) bridge->ShiPinShow();
}

void GameManager::ContinueGame() {
    GameObject* offer = fuhuo.Get();
    const bool offered = offer && offer->activeSelf();
    if (offer) offer->SetActive(false);
    Time::SetTimeScale(1);
    PlayerController* player = PlayerController::ins;
    // An offer opened by a trap contact has no death to undo, so the player writes no revive
    // line of its own.
    if (offered && player && !player->IsDead() && TraceLog::Enabled()) TraceLog::Emit("revive");
    // A watched revive video brings a dead character back, whenever the answer comes: even in
    // the frame of the death itself.
    const bool revived = GameState() == vorna::GameState::Playing && player && player->IsDead();
    if (revived) player->Revive();
    if ((offered || revived) && GameState() == vorna::GameState::Playing) {
        // What struck the character is gone when it comes back: a shot frozen in the air during
        // the offer would strike it again before the player could act.
        ReturnShotsAtPlayer();
        if (player) player->StartReviveGrace();
    }
}

void GameManager::ReturnShotsAtPlayer() {
    const auto& objects = scene().Objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i].get();
        if (!o || !o->activeInHierarchy()) continue;
        const auto* shot = o->GetComponent<FiredObjectController>();
        if (!shot || shot->TargetTag != "Player" || shot->HasLanded()) continue;
        if (ObjectPool::Instance)
            ObjectPool::Instance->PoolObject(o);
        else
            o->SetActive(false);
    }
}

void GameManager::Death() {
    // The player's death raises PlayerDied, whose handler freezes the game before we go on.
    if (PlayerController* player = PlayerController::ins) player->Die();
    SoundService::Current().PlayMusic(false);
    SoundService::Current().Play(SoundRole::GameOver);
    SetGameState(vorna::GameState::GameOver);
    GameCount = GameCount + 1;
    Time::SetTimeScale(1);
    if (GameObject* offer = fuhuo.Get()) offer->SetActive(false);
}

void GameManager::RestartGame(float delay) {
    isRestart = true;
    StartRoutine(CRRestartGame(delay));
}

Routine GameManager::CRRestartGame(float delay) {
    co_await Wait::Seconds(delay);
    const std::string name = scene().name().empty() ? std::string("Main") : scene().name();
    scene().LoadScene(name);
}

void GameManager::HidePlayer() {
    if (PlayerController* p = playerController.Get()) p->gameObject()->SetActive(false);
}

void GameManager::ShowPlayer() {
    if (PlayerController* p = playerController.Get()) p->gameObject()->SetActive(true);
}

// [SECTION] the player's place

std::int32_t GameManager::PlayerRow() const {
    if (PlayerController* p = playerController.Get()) return p->LocalPos[1];
    return fallbackPlayerRow;
}

float GameManager::PlayerZ() const {
    if (PlayerController* p = playerController.Get()) return p->transform().position().z;
    return SizeSquare * float(fallbackPlayerRow);
}

::vorna::MapController* GameManager::CurrentMapController() const {
    if (MapIndex < 0 || std::size_t(MapIndex) >= MapController.size()) return nullptr;
    return MapController[std::size_t(MapIndex)];
}

}  // namespace vorna
