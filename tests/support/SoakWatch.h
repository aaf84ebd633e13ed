#pragma once
// What must hold after every frame of a long random session of the main scene, however it is
// played: finite positions, the character on a lane and, at rest, on its tile, hit points and
// mana within their bounds, a coin balance that never goes below zero and falls only by a
// purchase, a dead character that stays where it fell, the end of a run answered by the revive
// offer or the results, a run in play that still answers taps, and a scene that does not grow.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/daily/DailyRun.h"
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
        ++where_[Where(scene)];
        if (scene.name() != sceneName_) {  // a new scene: its own baseline
            sceneName_ = scene.name();
            ++loads_;
            baseline_ = 0;
            deathFrame_ = -1;
            ResetMoves();
        }
        if (std::string e = CheckPositions(scene); !e.empty()) return e;
        if (std::string e = CheckCoins(scene); !e.empty()) return e;
        GameManager* gm = GameManager::Instance;
        PlayerController* p = PlayerController::ins;
        if (!gm || !p || scene.name() != "Main") return {};
        if (p != lastPlayer_) wasDead_ = false;  // a new run's character
        lastPlayer_ = p;
        if (p->IsDead() && !wasDead_) deadAt_ = p->LocalPos;
        Tally(*gm, *p);
        // The dead stay where they fell: the results count the rows reached.
        if (p->IsDead() && p->LocalPos != deadAt_)
            return "the dead character moved from row " + std::to_string(deadAt_[1]) + " to row " +
                   std::to_string(p->LocalPos[1]);
        wasDead_ = p->IsDead();
        if (std::string e = CheckPlayer(*p); !e.empty()) return e;
        if (std::string e = CheckDeath(*p); !e.empty()) return e;
        if (std::string e = CheckStuck(scene, *gm, *p); !e.empty()) return e;
        if (gm->GameState() == GameState::Playing && baseline_ == 0) baseline_ = scene.ObjectCount();
        if (baseline_ > 0 && scene.ObjectCount() > baseline_ + kGrowth)
            return "the scene grew from " + std::to_string(baseline_) + " to " +
                   std::to_string(scene.ObjectCount()) + " objects";
        return {};
    }

    /// What the session went through, for the hunt's log.
    std::string Summary() const {
        std::string s = "runs " + std::to_string(runs_) + " (" +
                        std::to_string(playFrames_ * 100 / std::max(1LL, frame_)) +
                        "% of frames in play), deaths " + std::to_string(deaths_) + ", revives " +
                        std::to_string(revives_) + ", push-backs " + std::to_string(pushBacks_) +
                        ", wrap hops " + std::to_string(wraps_) + ", back hops asked in the air " +
                        std::to_string(backDuring_) + ", scene loads " + std::to_string(loads_) +
                        ", furthest row " + std::to_string(furthest_) + ", objects at most " +
                        std::to_string(mostObjects_) + "\n  frames:";
        for (const auto& [where, n] : where_) s += " " + where + " " + std::to_string(n);
        return s;
    }

private:
    static std::string Vec(Vec3 v) {
        return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
    }

    // What the session went through, for the summary.
    void Tally(const GameManager& gm, const PlayerController& p) {
        const bool playing = gm.GameState() == GameState::Playing;
        if (playing && !wasPlaying_) ++runs_;
        wasPlaying_ = playing;
        if (playing && !p.IsDead() && Time::timeScale() > 0) ++playFrames_;
        if (p.IsDead() && !wasDead_) ++deaths_;
        if (!p.IsDead() && wasDead_) ++revives_;
        // The meetings of two moves that this soak is for.
        if (p.IsPushBack && !wasPushBack_) ++pushBacks_;
        if (p.isCross && !wasCross_) ++wraps_;
        const bool backDuring = !p.JumpBackList.empty() && (p.IsJump || p.IsPushBack || p.isCross);
        if (backDuring && !wasBackDuring_) ++backDuring_;
        wasPushBack_ = p.IsPushBack;
        wasCross_ = p.isCross;
        wasBackDuring_ = backDuring;
        furthest_ = std::max(furthest_, p.LocalPos[1]);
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
        // The daily run plays on a blank profile and pays its coins into the balance at its end.
        if (DailyRun::Active().has_value() != daily_) {
            daily_ = DailyRun::Active().has_value();
            coins_ = -1;
        }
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
        // In the air a wrap hop reaches a lane past the edge; alive and at rest it stands on its
        // tile (the dead lie where the end of the run caught them).
        if (std::abs(at.x) > 7.5f) return "the character flew off the board to " + Vec(at);
        const bool offTile = std::abs(at.x - (3.0f * float(p.LocalPos[0]) - 3.0f)) > 0.01f ||
                             std::abs(at.z - 3.0f * float(p.LocalPos[1])) > 0.01f;
        if (Resting(p) && p.IsPlayReady() && !p.IsDead() && offTile)
            return "the character rests at " + Vec(at) + " but its tile is lane " +
                   std::to_string(p.LocalPos[0]) + " row " + std::to_string(p.LocalPos[1]);
        return {};
    }

    static bool Resting(const PlayerController& p) {
        return !p.IsJump && !p.IsBack && !p.IsPushBack && !p.isCross && !p.IsImmortal && p.JumpList.empty() &&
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
        const bool inPlay = gm.GameState() == GameState::Playing && Time::timeScale() > 0 &&
                            p.IsPlayReady() && !p.IsImmortal && !ModalPanel::AnyOpen() && !VideoPlaying() &&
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
                   std::to_string(p.JumpList.size()) + ", back hops " +
                   std::to_string(p.JumpBackList.size()) + ")";
        return {};
    }

    std::string Where(Scene& scene) const {
        if (DeathReplay::Instance().Running()) return "replay";
        if (VideoPlaying()) return "video";
        if (scene.name() != "Main") return scene.name();
        if (ModalPanel::AnyOpen()) return "panel";
        const UIManager* ui = UIManager::Instance;
        const GameManager* gm = GameManager::Instance;
        if (!ui || !gm) return "none";
        if (Shown(ui->reviveOffer)) return "offer";
        if (gm->GameState() == GameState::Prepare) return "start";
        if (gm->GameState() == GameState::GameOver) return "results";
        return "play";
    }
    std::map<std::string, long long> where_;
    std::string sceneName_;
    std::size_t baseline_ = 0, mostObjects_ = 0;
    std::int32_t coins_ = -1;
    bool daily_ = false;
    long long frame_ = 0, deathFrame_ = -1;
    std::array<std::int32_t, 2> lastPos_{1, 0}, deadAt_{1, 0};
    int freeTaps_ = 0, sinceMove_ = 0;
    int deaths_ = 0, loads_ = 0, runs_ = 0;
    bool wasPlaying_ = false;
    long long playFrames_ = 0;
    std::int32_t furthest_ = 0;
    const PlayerController* lastPlayer_ = nullptr;
    bool wasDead_ = false, wasPushBack_ = false, wasCross_ = false, wasBackDuring_ = false;
    int revives_ = 0, pushBacks_ = 0, wraps_ = 0, backDuring_ = 0;
};

}  // namespace vorna::test
