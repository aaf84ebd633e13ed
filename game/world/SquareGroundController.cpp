/*
 * Runs two routines per activation: one sets the tile's material once, the other returns the tile
 * after the player has passed. Both wait 0.05 s first, which gives the generator time to finish
 * laying the tile. Unlike the trap grounds, a tile lowers no count when it returns.
 */
#include "game/world/SquareGroundController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"

namespace vorna {

void SquareGroundController::Awake() {
    meshUnit = GetComponent<MeshRenderer>();
    // A tile without a renderer still works and returns; only the shading is skipped.
    if (!meshUnit) Log::Warning("square ground miss meshRender");
}

void SquareGroundController::Start() {
    playerController = BoardAccess::Player();
}

void SquareGroundController::OnEnable() {
    StartRoutine(ShadeRoutine());
    StartRoutine(ReturnRoutine());
}

Routine SquareGroundController::ShadeRoutine() {
    // The pool hands the tile out before the generator has placed it and set Index.
    co_await Wait::Seconds(0.05f);
    ToggleColor = BoardAccess::IsChangeColor();
    if (meshUnit) {
        // When no material is found, a reused tile keeps the one it had.
        if (Material* m = BoardAccess::GroundMaterial(ToggleColor, Index)) meshUnit->material = m;
    }
}

Routine SquareGroundController::ReturnRoutine() {
    co_await Wait::Seconds(0.05f);
    for (;;) {
        if (BoardAccess::PlayerPassed(playerController, transform(), DistancePool)) {
            BoardAccess::ReturnToPool(*gameObject());
            co_return;
        }
        co_await Wait::Seconds(0.02f);
    }
}

}  // namespace vorna
