#pragma once
// The flow suites' board: the shipped main scene, with its maps, pool and tuning, whose character
// the test moves from row to row; it cannot be hurt and its hit points are topped up, so the board
// alone is seen, with the scene's own drain ramp.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/TraceLog.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/world/SquareGroundController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {

class FlowFixture : public ShippedSceneFixture {
protected:
    FlowFixture() : ShippedSceneFixture(false) {}
    void TearDown() override {
        TraceLog::CaptureInto(nullptr);
        ShippedSceneFixture::TearDown();
    }

    /// Builds the scene; the manager is `gm` from then on.
    GameManager* Build() {
        scene->LoadSceneNow("Main");
        gm = GameManager::Instance;
        player().IsImmortal = true;
        return gm;
    }
    /// Every map of the scene, to change what they place.
    std::vector<MapController*> Maps() const { return gm->MapController; }

    /// Moves the character (the row the board follows) and runs one frame.
    void StepAtRow(int row) {
        PlayerOnTile(1, row);
        player().CurrentHP = float(player().MaxHP);
        Step();
    }

    GameManager* gm = nullptr;
};

}  // namespace vorna
