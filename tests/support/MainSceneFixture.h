#pragma once
// The main scene as assets/ builds it, headless: the behaviours registered, no restart pending,
// no rewarded video left over from an earlier test.
#include "engine/Log.h"
#include "game/flow/GameManager.h"
#include "game/scenes/SceneCatalog.h"
#include "game/services/SimulatedAdService.h"
#include "support/SceneFixture.h"

namespace vorna {

class MainSceneFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Log::SetEcho(false);
        SceneCatalog::RegisterAll();
        GameManager::isRestart = false;
        // The simulated ad service lives for the process: a video left pending by an earlier
        // test would be answered in this one.
        SimulatedAdService& ads = SimulatedAdService::Default();
        if (ads.Pending()) ads.Close();
        ads.calls.clear();
    }
};

}  // namespace vorna
