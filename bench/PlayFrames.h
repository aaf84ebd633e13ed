#pragma once
// Sorts the frames of a headless run with the bot, for the benchmark and the allocation test:
// a restart (the frame that loads the scene and the 0.25 s in which the new run builds the hero
// 0.02 s after its start, reads its save the frame after, and builds its skills 0.05 s later), the frame of a
// death (it banks and saves the run), frames of play (the run going on, clock running, from start to end of
// the frame) and the screens between runs.
#include <cstdint>
#include <string>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"

namespace vorna::bench {

class PlayFrames {
public:
    enum class Kind { Restart, Death, Play, Screen };
    static constexpr const char* kNames[] = {"restart", "death", "play", "screen"};
    static constexpr float kSetUpSeconds = 0.25f;

    explicit PlayFrames(Scene& scene) : scene_(scene) {
        loadToken_ = scene.sceneLoaded.Subscribe([this](const std::string&) { loaded_ = true; });
        deathToken_ = PlayerController::PlayerDied.Subscribe([this] { died_ = true; });
    }
    ~PlayFrames() {
        scene_.sceneLoaded.Unsubscribe(loadToken_);
        PlayerController::PlayerDied.Unsubscribe(deathToken_);
    }
    PlayFrames(const PlayFrames&) = delete;
    PlayFrames& operator=(const PlayFrames&) = delete;

    /// Call before the frame's Step.
    void Begin() {
        loaded_ = died_ = false;
        playingBefore_ = Playing();
    }
    /// Call after the frame's Step: what kind of frame it was.
    Kind End() {
        if (loaded_) loadedAt_ = Time::unscaledTime();
        if (loaded_ || Time::unscaledTime() - loadedAt_ < kSetUpSeconds) return Kind::Restart;
        if (died_) return Kind::Death;
        return playingBefore_ && Playing() ? Kind::Play : Kind::Screen;
    }

private:
    // The revive offer stops the clock with the run still in Playing: a screen, not play.
    static bool Playing() {
        return GameManager::Instance && GameManager::Instance->GameState() == GameState::Playing &&
               Time::timeScale() > 0;
    }

    Scene& scene_;
    EventToken loadToken_ = 0, deathToken_ = 0;
    bool loaded_ = false, died_ = false, playingBefore_ = false;
    double loadedAt_ = -1e9;
};

}  // namespace vorna::bench
