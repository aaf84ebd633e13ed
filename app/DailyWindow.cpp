#include "app/DailyWindow.h"

#include <cmath>

#include <SDL.h>

#include "app/DailyRunner.h"
#include "engine/DeviceClock.h"
#include "engine/FileWriter.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyGhost.h"
#include "game/daily/DailyRules.h"
#include "game/daily/DailyRun.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/GameManager.h"
#include "game/player/CoinManager.h"
#include "game/player/PlayerWorld.h"
#include "game/player/ScoreManager.h"
#include "game/scenes/DeathReplay.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/ui/DailyPanel.h"
#include "game/ui/SettingsPanel.h"

namespace vorna {
namespace {

std::int32_t Distance() {
    return ScoreManager::Instance ? ScoreManager::Instance->Distance : 0;
}
std::int32_t Kills() {
    return DailyRules::Instance ? DailyRules::Instance->kills : 0;
}
std::int32_t Coins() {
    return CoinManager::Instance ? CoinManager::Instance->Coins() : 0;
}

// "+120 experience for the Ranger: level 3 to 4!", or "...: level 3" when no level was gained.
std::string BankedText(const DailyBanked& banked) {
    std::string text =
        "+" + std::to_string(banked.experience) + " experience for the " + banked.character + ": ";
    if (banked.levelAfter == banked.levelBefore) return text + "level " + std::to_string(banked.levelAfter);
    return text + "level " + std::to_string(banked.levelBefore) + " to " + std::to_string(banked.levelAfter) +
           "!";
}
}  // namespace

DailyWindow::DailyWindow(Scene& scene) : scene_(scene) {
    // The board shows a run only once its code replays to it.
    DailyBoard::SetChecker(&DailyRunner::CheckEntry);
    playToken_ = DailyPanel::PlayRequested.Subscribe([this] { playRequested_ = true; });
    watchToken_ = DailyPanel::WatchRequested.Subscribe([this] { watchRequested_ = true; });
    // A new scene reads the player's own files from its first frame on.
    loadedToken_ = scene_.sceneLoaded.Subscribe([this](const std::string&) { Unseal(); });
    // The double-experience video on a played run's results banks its experience once more, into
    // the same record (the sealed scene's own doubling is the blank profile's).
    rewardToken_ = AndroidAdBridge::Rewarded.Subscribe([this](int purpose) {
        if (purpose != 1 || !sealed_ || !banked_ || DeathReplay::Instance().Running()) return;
        DailyBanked again;
        OutsideTheSeal([&] { again = Bank(); });
        banked_.reset();  // once per run
        if (DailyPanel* panel = DailyPanel::Instance)
            panel->Show(title_, BankedText(again) + " (x2)\n" + body_);
    });
    // Coins a reward pays on the sealed game-over screen are the player's at once.
    coinsToken_ = CoinManager::CoinsUpdated.Subscribe([this](std::int32_t) {
        if (!sealed_ || DeathReplay::Instance().Running()) return;  // a replay's sandbox is innermost then
        OutsideTheSeal([] { WritePrefsOut(); });
    });
}

void DailyWindow::OutsideTheSeal(const std::function<void()>& write) {
    const Storage::Contents held = Storage::Snapshot();
    Storage::CloseSandbox();
    write();
    Storage::OpenSandbox(&held);
}

// The sealed scene's prefs in memory are the player's own (read after the run left its sandbox),
// with what was changed on the game-over screen since: a reward's coins, a setting. They go to
// the real file; only the sealed scene's save files stay behind.
void DailyWindow::WritePrefsOut() {
    if (CoinManager* coins = CoinManager::Instance) Prefs::SetInt(CoinManager::PPK_COINS, coins->Coins());
}

void DailyWindow::Unseal() {
    banked_.reset();
    if (!sealed_) return;
    sealed_ = false;
    Storage::CloseSandbox();
    WritePrefsOut();
    Prefs::Reload();  // written out first, then read again from the real file
}

DailyWindow::~DailyWindow() {
    DailyPanel::PlayRequested.Unsubscribe(playToken_);
    DailyPanel::WatchRequested.Unsubscribe(watchToken_);
    scene_.sceneLoaded.Unsubscribe(loadedToken_);
    CoinManager::CoinsUpdated.Unsubscribe(coinsToken_);
    AndroidAdBridge::Rewarded.Unsubscribe(rewardToken_);
    DailyRun::Leave();
    Unseal();
    DailyBoard::SetChecker({});
}

void DailyWindow::Start(const DailyDate& date, Mode mode) {
    Unseal();
    coinsBefore_ = Coins();
    // Read before the sandbox opens: the board and the switch are the player's own.
    ghost_.clear();
    if (mode == Mode::Playing && SettingsPanel::GhostOn()) {
        const std::vector<DailyEntry> runs = DailyBoard::Of(date);
        if (!runs.empty()) ghost_ = runs.front().landings;
    }
    const DailyLoadout loadout = DailyRun::Begin(scene_, date, MainSceneBuilder::LoadData().skillTrees);
    if (!ghost_.empty()) DailyGhost::Install(scene_, ghost_);
    mode_ = mode;
    next_ = 0;
    if (mode == Mode::Playing) {
        code_ = ResultCode{};
        code_.version = ResultCode::GameVersion();
        code_.date = date;
        code_.loadout = loadout;
    }
}

void DailyWindow::Watch(const std::string& pasted) {
    if (mode_ != Mode::Idle) return;
    ResultCode::Fault fault;
    std::string error;
    std::optional<ResultCode> code = ResultCode::Decode(pasted, fault, error);
    DailyPanel* panel = DailyPanel::Instance;
    if (!code) {
        if (panel) panel->SetNote(pasted.empty() ? "Copy a result code first" : "Not genuine: " + error);
        return;
    }
    if (const std::string why = DailyRules::DayRefused(code->date, DailyRun::Today(DeviceClock::Current()));
        !why.empty()) {
        if (panel) panel->SetNote("Not genuine: " + why);
        return;
    }
    if (code->loadout != DailyRun::Choose(code->date, MainSceneBuilder::LoadData().skillTrees)) {
        if (panel) panel->SetNote("Not genuine: the loadout is not the one of " + code->date.ToString());
        return;
    }
    code_ = std::move(*code);
    watched_.emplace(code_.Play());
    Start(code_.date, Mode::Watching);
}

void DailyWindow::BeforeFrame(float& dt, InputFrame& pending) {
    if (mode_ == Mode::Idle && (playRequested_ || watchRequested_)) {
        if (playRequested_) {
            Start(DailyRun::Today(DeviceClock::Current()), Mode::Playing);
        } else {
            char* text = SDL_HasClipboardText() ? SDL_GetClipboardText() : nullptr;
            const std::string pasted = text ? text : "";
            SDL_free(text);
            Watch(pasted);
        }
    }
    playRequested_ = watchRequested_ = false;
    if (mode_ == Mode::Playing) {
        // A daily run steps the one fixed step, so the code holds no time steps.
        dt = Time::kFixedStep;
        // Touches to the whole pixel, as the game sees them: a finger's fractions of a pixel are
        // noise that would make the code several times longer.
        for (int t = 0; t < pending.touchCount; ++t) {
            Vec2& at = pending.touches[std::size_t(t)].position;
            at = {std::round(at.x) + 0.0f, std::round(at.y) + 0.0f};  // + 0 turns -0 into 0
        }
        if (code_.FrameCount() < ResultCode::kMaxFrames) code_.Add(pending);
    } else if (mode_ == Mode::Watching && watched_ && next_ < code_.FrameCount()) {
        // The player's own touches go nowhere while a code plays.
        if (!watched_->Next(pending)) pending = InputFrame{};  // Decode read every frame once already
        dt = Time::kFixedStep;
        ++next_;
    }
}

void DailyWindow::AfterFrame() {
    if (!DailyPanel::Instance) DailyPanel::Install(scene_);  // again after every load of the scene
    const bool over = GameManager::Instance && GameManager::Instance->GameState() == GameState::GameOver;
    if (mode_ == Mode::Playing && (over || code_.FrameCount() >= ResultCode::kMaxFrames))
        Finish();
    else if (mode_ == Mode::Watching && (over || next_ >= code_.FrameCount()))
        Finish();
}

DailyBanked DailyWindow::Bank() {
    PlayerWorld& world = PlayerWorld::Current();
    return DailyRun::BankExperience(code_.loadout, banked_.value_or(0),
                                    MainSceneBuilder::LoadData().skillTrees, world.ExperienceUp(),
                                    world.LevelMax());
}

void DailyWindow::Finish() {
    const std::int32_t distance = Distance(), kills = Kills();
    const std::int32_t experience = ScoreManager::Instance ? ScoreManager::Instance->Exp : 0;
    const std::int64_t earned = Coins() - coinsBefore_;
    std::string title, body;
    DailyEntry entry;
    if (mode_ == Mode::Playing) {
        code_.distance = distance;
        code_.kills = kills;
        const std::string text = code_.Encode();
        const bool copied = SDL_SetClipboardText(text.c_str()) == 0;
        Log::Info("daily " + code_.date.ToString() + " result code: " + text);
        title = "Daily " + code_.date.ToString() + ": distance " + std::to_string(distance) + ", kills " +
                std::to_string(kills);
        body = (copied ? "Copied to the clipboard:\n" : "Your result code:\n") + text;
        entry = {distance, kills, text,
                 DailyRules::Instance ? DailyRules::Instance->landings : std::vector<DailyLanding>{}};
    } else {
        // One life: a code that goes on after the game over is not a daily run's.
        const std::string why = next_ < code_.FrameCount()
                                    ? "the code goes on for " + std::to_string(code_.FrameCount() - next_) +
                                          " frames after the game over"
                                    : code_.Mismatch(distance, kills);
        title = (why.empty() ? "Genuine: " : "Not genuine: ") + code_.date.ToString() + ", distance " +
                std::to_string(distance) + ", kills " + std::to_string(kills);
        body = why.empty() ? "The run was played back as its code says." : why;
    }
    DailyRun::Leave();
    if (mode_ == Mode::Playing) {
        const std::vector<DailyEntry> before = DailyBoard::Of(code_.date);
        // Filed once its code replays to the same run, as any code on the board.
        if (DailyBoard::Add(code_.date, entry) && !before.empty() && distance > before.front().distance)
            title += " - your best today!";
        // Its experience goes to the hero that earned it, by the rule a normal run's death uses.
        banked_ = experience;
        const DailyBanked banked = Bank();
        title_ = title;
        body_ = body;
        body = BankedText(banked) + "\n" + body;
    }
    if (CoinManager* coins = CoinManager::Instance) {
        coins->Reload();
        // A played daily run pays its coins like any run; a watched one pays nothing.
        if (mode_ == Mode::Playing && earned > 0) coins->AddCoins(int(earned));
    }
    // The sealed scene sees the board as it now is: its DAILY tab shows the run just played.
    Storage::Contents board;
    if (std::string bytes; FileWriter::Waiting(DailyBoard::FilePath(), bytes) ||
                           Storage::ReadFile(DailyBoard::FilePath(), bytes))
        board[DailyBoard::FilePath().filename().string()] = std::move(bytes);
    Storage::OpenSandbox(&board);
    sealed_ = true;
    mode_ = Mode::Idle;
    if (DailyPanel* panel = DailyPanel::Instance) panel->Show(title, body);
}

}  // namespace vorna
