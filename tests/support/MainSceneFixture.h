#pragma once
// The main scene as assets/ builds it, headless, with the behaviours registered.
#include "engine/Log.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "support/SceneFixture.h"

namespace vorna {

class MainSceneFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Log::SetEcho(false);
        SceneCatalog::RegisterAll();
    }
    /// Loads the main scene and starts a run; its character after a second of play (null when
    /// the scene has no game manager or character).
    PlayerController* StartARun() {
        scene->LoadSceneNow("Main");
        StepFrames(2);
        if (!GameManager::Instance) return nullptr;
        GameManager::Instance->StartGame();
        StepSeconds(1);
        return PlayerController::ins;
    }
};

// The same with the shipped game data read first, as the game starts, and let go after the test.
class ShippedMainSceneFixture : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        MainSceneBuilder::LoadData(VORNA_ASSET_DIR);
    }
    void TearDown() override {
        MainSceneBuilder::ForgetData();
        MainSceneFixture::TearDown();
    }
};

}  // namespace vorna
