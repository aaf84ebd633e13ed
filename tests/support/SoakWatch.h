#pragma once
// What must hold after every frame of a long random session of the main scene, however it is
// played: finite positions, the character on a lane, hit points and mana within their bounds,
// a coin balance that never goes below zero and falls only by a purchase, the end of a run
// answered by the revive offer or the results, a run in play that still answers taps, and a
// scene that does not grow.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/CoinManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/DeathReplay.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/VideoOverlay.h"

namespace vorna::test {

class SoakWatch {
public:
    /// Frames (of 1/60 s) a death may wait for the revive offer or the results.
    static constexpr int kAnswerFrames = 4 * 60;
    /// Taps given while the character is free to hop, with no move, before a run counts as stuck.
    static constexpr int kStuckTaps = 6;
    static constexpr int kStuckFrames = 3 * 60;
    /// Objects a scene may hold beyond what it held when its first run began.
    static constexpr std::size_t kGrowth = 400;

    /// Checks the scene after a frame; empty when everything holds, else what broke.
    std::string Check(Scene& scene) {
        ++frame_;
        if (scene.name() != sceneName_) {  // a new scene: its own baseline
            sceneName_ = scene.name();
            baseline_ = 0;
            deathFrame_ = -1;
            ResetMoves();
        }
        if (std::string e = CheckPositions(scene); !e.empty()) return e;
        if (std::string e = CheckCoins(scene); !e.empty()) return e;
        GameManager* gm = GameManager::Instance;
        PlayerController* p = PlayerController::ins;
        if (!gm || !p || scene.name() != "Main") return {};
        if (std::string e = CheckPlayer(*p); !e.empty()) return e;
        if (std::string e = CheckDeath(*p); !e.empty()) return e;
        if (std::string e = CheckStuck(scene, *gm, *p); !e.empty()) return e;
        if (gm->GameState() == GameState::Playing && baseline_ == 0) baseline_ = scene.ObjectCount();
        if (baseline_ > 0 && scene.ObjectCount() > baseline_ + kGrowth)
            return "the scene grew from " + std::to_string(baseline_) + " to " + std::to_string(scene.ObjectCount()) +
                   " objects";
        return {};
    }

    std::size_t MostObjects() const { return mostObjects_; }

private:
    static std::string Vec(Vec3 v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
    }

    std::string CheckPositions(Scene& scene) {
        mostObjects_ = std::max(mostObjects_, scene.ObjectCount());
        for (const auto& o : scene.Objects()) {
            if (!o || o->IsDestroyed() || !o->activeInHierarchy()) continue;
            const Vec3 v = o->transform.position();
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
                return "object " + o->name + " stands at " + Vec(v);
        }
        return {};
    }

    std::string CheckCoins(Scene& scene) {
        CoinManager* c = CoinManager::Instance;
        if (!c) return {};
        const std::int32_t now = c->Coins();
        if (now < 0) return "the coin balance is " + std::to_string(now);
        // Coins are spent only on the upgrade screen.
        if (coins_ >= 0 && now < coins_ && scene.name() != "SkillUpgrade")
            return "the coins fell from " + std::to_string(coins_) + " to " + std::to_string(now) + " in " +
                   scene.name();
        coins_ = now;
        return {};
    }

    std::string CheckPlayer(PlayerController& p) {
        if (p.LocalPos[0] < 0 || p.LocalPos[0] > 2)
            return "the character is on lane " + std::to_string(p.LocalPos[0]);
        if (!(p.CurrentHP >= 0 && p.CurrentHP <= float(p.MaxHP)))
            return "hit points " + std::to_string(p.CurrentHP) + " of " + std::to_string(p.MaxHP);
        if (!(p.CurrentMP >= 0 && p.CurrentMP <= float(p.MaxMP)))
            return "mana " + std::to_string(p.CurrentMP) + " of " + std::to_string(p.MaxMP);
        const Vec3 at = p.transform().position();
        // In the air a wrap hop reaches a lane past the edge; at rest it stands on its tile.
        if (std::abs(at.x) > 7.5f) return "the character flew off the board to " + Vec(at);
        if (Resting(p) && p.IsPlayReady() && (std::abs(at.x - (3.0f * float(p.LocalPos[0]) - 3.0f)) > 0.01f ||
                                              std::abs(at.z - 3.0f * float(p.LocalPos[1])) > 0.01f))
            return "the character rests at " + Vec(at) + " but its tile is lane " + std::to_string(p.LocalPos[0]) +
                   " row " + std::to_string(p.LocalPos[1]);
        return {};
    }

    static bool Resting(const PlayerController& p) {
        return !p.IsJump && !p.IsBack && !p.IsPushBack && !p.isCross && p.JumpList.empty() &&
               p.JumpBackList.empty();
    }

    // A dead character is answered by the revive offer or the results; the game may stand still
    // behind a video or a replay of how the run ended.
    std::string CheckDeath(PlayerController& p) {
        const UIManager* ui = UIManager::Instance;
        const bool offer = ui && Shown(ui->reviveOffer);
        const bool results = ui && (Shown(ui->playerBoard) || Shown(ui->title));
        if (!p.IsDead() || offer || results || DeathReplay::Instance().Running() || VideoPlaying()) {
            deathFrame_ = -1;
            return {};
        }
        if (deathFrame_ < 0) deathFrame_ = frame_;
        if (frame_ - deathFrame_ > kAnswerFrames)
            return "the character died " + std::to_string(frame_ - deathFrame_) +
                   " frames ago and neither the revive offer nor the results came";
        return {};
    }

    static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    static bool VideoPlaying() { return VideoOverlay::Instance && VideoOverlay::Instance->Playing(); }

    void ResetMoves() {
        freeTaps_ = 0;
        sinceMove_ = 0;
    }

    // A run in play answers taps: taps on the board while it runs must move the character.
    std::string CheckStuck(Scene& scene, GameManager& gm, PlayerController& p) {
        const std::array<std::int32_t, 2> pos = p.LocalPos;
        const bool moving = p.IsJump || p.IsBack || p.IsPushBack;
        if (pos != lastPos_ || moving || p.IsDead()) {
            lastPos_ = pos;
            ResetMoves();
            return {};
        }
        const bool inPlay = gm.GameState() == GameState::Playing && Time::timeScale() > 0 && p.IsPlayReady() &&
                            !p.IsImmortal && !ModalPanel::AnyOpen() && !VideoPlaying() &&
                            !DeathReplay::Instance().Running();
        if (!inPlay) {
            ResetMoves();
            return {};
        }
        ++sinceMove_;
        const InputFrame& in = Input::Current();
        if (in.touchCount == 1 && in.touches[0].phase == TouchPhase::Began &&
            !scene.ui().IsPointerOverWidget(in.touches[0].fingerId))
            ++freeTaps_;
        if (freeTaps_ >= kStuckTaps && sinceMove_ > kStuckFrames)
            return "the run is stuck: " + std::to_string(freeTaps_) + " taps on the board in " +
                   std::to_string(sinceMove_) + " frames moved nothing (queued hops " +
                   std::to_string(p.JumpList.size()) + ", back hops " + std::to_string(p.JumpBackList.size()) + ")";
        return {};
    }

    std::string sceneName_;
    std::size_t baseline_ = 0, mostObjects_ = 0;
    std::int32_t coins_ = -1;
    long long frame_ = 0, deathFrame_ = -1;
    std::array<std::int32_t, 2> lastPos_{1, 0};
    int freeTaps_ = 0, sinceMove_ = 0;
};

}  // namespace vorna::test
