#pragma once
// A careless, fast player for soak tests: seeded, it hands in the input of the next frame from
// what the scene shows now. It taps either half of the screen (several fingers in one frame too),
// holds and drags, presses every key, taps whatever button is on screen (the revive offer's
// choices, the results' controls, the start screen's panels, the upgrade screen and its way back)
// and taps random points; it acts most often while the character is in the air, thrown back or
// dead, and now and then stands still for seconds so timers and the drain run out. It draws only
// from its own generator and reads the scene without changing it.
#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/DeathReplay.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/VideoOverlay.h"

namespace vorna::test {

class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : rng_(seed) {}

    /// Fills `frame` (the input of the frame about to be stepped) as the player reacts to the scene.
    void Fill(Scene& scene, InputFrame& frame, long long frameIndex) {
        frame_ = frameIndex;
        const Vec2 screen = frame.screen;
        ReleaseHeld(frame);
        if (idleFrames_ > 0) {
            --idleFrames_;
            return;
        }
        if (Chance(0.002f)) {  // looks away: offers time out, the drain runs
            idleFrames_ = rng_.Range(60, 480);
            Note("idle " + std::to_string(idleFrames_));
            return;
        }
        const PlayerController* p = PlayerController::ins;
        const bool replay = DeathReplay::Instance().Running();
        const bool video = VideoOverlay::Instance && VideoOverlay::Instance->Playing();
        const bool busy =
            p && (p->IsJump || p->IsBack || p->IsPushBack || p->IsPull || p->isCross || p->IsDead());
        const GameManager* gm = GameManager::Instance;
        // A screen rather than the board: the start screen, a panel, the revive offer, the results.
        const bool screenUp = !gm || gm->GameState() != GameState::Playing || !p || p->IsDead() ||
                              Time::timeScale() == 0 || ModalPanel::AnyOpen();
        float rate = 0.07f;
        if (busy) rate = 0.25f;
        if (screenUp) rate = 0.04f;
        if (replay || video) rate = 0.01f;
        if (!Chance(rate * pace_)) return;

        // A panel or another scene is left soon, by the back key or its own controls.
        if ((ModalPanel::AnyOpen() || scene.name() != "Main") && Chance(0.3f)) {
            if (Chance(0.5f)) {
                frame.PressKey(Key::Back);
                Note("key back");
            } else {
                TapButton(scene, frame, true);
            }
            return;
        }
        if (screenUp && Chance(0.5f)) {  // mostly the screen's own controls
            TapButton(scene, frame);
            return;
        }
        const float r = rng_.Range(0.0f, 1.0f);
        if (r < 0.50f) {
            const bool right = Chance(0.5f);
            Tap(frame,
                {screen.x * (right ? rng_.Range(0.52f, 0.98f) : rng_.Range(0.02f, 0.48f)),
                 screen.y * rng_.Range(0.15f, 0.85f)},
                right ? "tap right" : "tap left");
        } else if (r < 0.58f) {
            const int n = rng_.Range(2, 4);
            for (int i = 0; i < n; ++i)
                Tap(frame, {screen.x * rng_.Range(0.02f, 0.98f), screen.y * rng_.Range(0.15f, 0.85f)},
                    "multi tap");
        } else if (r < 0.72f) {
            static constexpr std::array<Key, 5> keys{Key::SkillLeft, Key::SkillRight, Key::Back, Key::Confirm,
                                                     Key::Pause};
            static constexpr std::array<const char*, 5> names{"key skill left", "key skill right", "key back",
                                                              "key confirm", "key pause"};
            // The back hop's key most often: it is the move that meets every other.
            const int k = Chance(0.4f) ? 0 : rng_.Range(0, 5);
            frame.PressKey(keys[std::size_t(k)]);
            Note(names[std::size_t(k)]);
        } else if (r < 0.90f) {
            TapButton(scene, frame);
        } else if (r < 0.95f) {
            Tap(frame, {rng_.Range(0.0f, screen.x - 1), rng_.Range(0.0f, screen.y - 1)}, "random point");
        } else {
            Hold(frame, {screen.x * rng_.Range(0.02f, 0.98f), screen.y * rng_.Range(0.1f, 0.9f)});
        }
    }

    /// How much faster than usual the player acts (1: as usual).
    void SetPace(float pace) { pace_ = pace; }
    /// A button the player goes for when it is on screen (half of its button taps).
    void Favour(std::string name) { favoured_ = std::move(name); }

    /// The latest inputs, oldest first, one a line with their frame.
    std::string LastInputs() const {
        std::string s;
        for (const std::string& line : log_) s += "  " + line + "\n";
        return s;
    }

    /// How often each kind of input was given (buttons by name).
    std::string Counts() const {
        std::string s;
        for (const auto& [what, n] : counts_) s += "  " + what + ": " + std::to_string(n) + "\n";
        return s;
    }

private:
    struct Held {
        int finger;
        Vec2 pos;
        int framesLeft;
        Vec2 drift;
    };

    bool Chance(float p) { return rng_.Range(0.0f, 1.0f) < p; }

    int FreeFinger() const {
        for (int f = 0; f < InputFrame::kMaxTouches; ++f) {
            bool used = false;
            for (const Held& h : held_) used = used || h.finger == f;
            if (!used) return f;
        }
        return -1;
    }

    // A finger that goes down this frame and up after `frames` more.
    void Press(InputFrame& frame, Vec2 p, int frames, Vec2 drift, const std::string& what) {
        const int finger = FreeFinger();
        if (finger < 0 || frame.touchCount >= InputFrame::kMaxTouches) return;
        frame.AddTouch(finger, TouchPhase::Began, p);
        held_.push_back({finger, p, frames, drift});
        char at[48];
        std::snprintf(at, sizeof at, " at %.0f,%.0f", double(p.x), double(p.y));
        Note(what + at);
    }
    void Tap(InputFrame& frame, Vec2 p, const std::string& what) { Press(frame, p, 1, {}, what); }
    void Hold(InputFrame& frame, Vec2 p) {
        const Vec2 drift = Chance(0.5f) ? Vec2{rng_.Range(-12.0f, 12.0f), rng_.Range(-12.0f, 12.0f)} : Vec2{};
        Press(frame, p, rng_.Range(2, 90), drift, drift.x != 0 || drift.y != 0 ? "drag" : "hold");
    }

    // Fingers held from earlier frames stay, move or lift.
    void ReleaseHeld(InputFrame& frame) {
        for (std::size_t i = 0; i < held_.size();) {
            Held& h = held_[i];
            if (--h.framesLeft <= 0) {
                frame.AddTouch(h.finger, Chance(0.05f) ? TouchPhase::Canceled : TouchPhase::Ended, h.pos);
                held_.erase(held_.begin() + std::ptrdiff_t(i));
                continue;
            }
            const bool moves = h.drift.x != 0 || h.drift.y != 0;
            h.pos = {h.pos.x + h.drift.x, h.pos.y + h.drift.y};
            frame.AddTouch(h.finger, moves ? TouchPhase::Moved : TouchPhase::Stationary, h.pos);
            ++i;
        }
    }

    // A tap in the middle of any button on screen.
    // With `away`, one that leaves the screen (a back or close control) when there is one.
    void TapButton(Scene& scene, InputFrame& frame, bool away = false) {
        buttons_.clear();
        for (const auto& o : scene.Objects()) {
            if (!o || o->IsDestroyed() || !o->activeInHierarchy()) continue;
            const Button* b = o->GetComponent<Button>();
            const RectTransform* rt = o->GetComponent<RectTransform>();
            if (!b || !rt || !b->isActiveAndEnabled() || !b->interactable) continue;
            const Rect rect = rt->ScreenRect();
            if (rect.w < 1 || rect.h < 1) continue;
            const bool leaves =
                o->name.find("Back") != std::string::npos || o->name.find("Close") != std::string::npos;
            if (!away || leaves) buttons_.push_back({o.get(), rect});
        }
        if (buttons_.empty()) return;
        std::size_t pick = std::size_t(rng_.Range(0, int(buttons_.size())));
        if (!favoured_.empty() && Chance(0.5f))
            for (std::size_t i = 0; i < buttons_.size(); ++i)
                if (buttons_[i].first->name == favoured_) pick = i;
        const auto& [o, rect] = buttons_[pick];
        Tap(frame, {rect.x + rect.w / 2, rect.y + rect.h / 2}, "button " + o->name);
    }

    void Note(const std::string& what) {
        ++counts_[what.substr(0, what.find(" at "))];
        log_.push_back("frame " + std::to_string(frame_) + ": " + what);
        if (log_.size() > 24) log_.pop_front();
    }

    Random rng_;
    std::vector<Held> held_;
    std::vector<std::pair<const GameObject*, Rect>> buttons_;
    std::deque<std::string> log_;
    std::map<std::string, int> counts_;
    std::string favoured_;
    float pace_ = 1;
    int idleFrames_ = 0;
    long long frame_ = 0;
};

}  // namespace vorna::test
