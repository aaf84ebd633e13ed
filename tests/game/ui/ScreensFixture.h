/*
 * Assembles a small scene in code, piece by piece, through one static call, UiTestScene::Build. It
 * goes from what others point at to what does the pointing: the pool gets its templates and is
 * filled, the two maps are made, and then the game manager receives pointers to those maps. The
 * background is built after the manager and handed to it, and the interface comes last.
 * ScreensFixture is just another name for ShippedSceneFixture, so using it does not by itself run
 * Build, nor does this header register kUiTestScene as a scene.
 */
#pragma once
// A small main scene for the screens, the camera and the background: score and coin keepers, a
// player, a pool with the scenery pieces of two maps, a game manager on those maps, the ad
// bridge, a camera rig, the background segments and the whole interface.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Quat.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/AdService.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/CoinManager.h"
#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"
#include "game/player/UICast.h"
#include "game/ui/GameScreens.h"
#include "game/ui/UIManager.h"
#include "game/ui/VideoOverlay.h"
#include "game/world/BackGroundScrollerController.h"
#include "game/world/CameraController.h"
#include "game/world/SelfDestroy.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {

inline constexpr const char* kUiTestScene = "UiTestMain";

struct UiTestScene {
    // The first two values go to the camera's transform and the angle to its CameraController, so
    // a test can compare against the same numbers that Build used.
    static constexpr Vec3 kCameraRest{0, 9, -8};
    static constexpr float kCameraPitch = 10;
    static constexpr int kCameraAngle = 40;

    static void Build(Scene& s) {
        ScoreManager::Ensure(s);
        CoinManager::Ensure(s);

        GameObject* p = s.CreateObject("Player");
        p->tag = "Player";
        p->AddComponent<PlayerController>();

        GameObject* poolObject = s.CreateObject("Pool");
        auto* pool = poolObject->AddComponent<ObjectPool>();
        pool->defaultBufferAmount = 3;
        // The scenery names follow the two maps made below, Forest and Desert; another map in
        // MapList would want its scenery here too.
        pool->templatesToLoad.push_back({BackGroundScrollerController::SceneryPrefab("Forest"), 4});
        pool->templatesToLoad.push_back({BackGroundScrollerController::SceneryPrefab("Desert"), 4});
        pool->templatesToLoad.push_back(
            {Prefab{"CoinEffect", [](GameObject& o) { o.AddComponent<SelfDestroy>(); }}, 1});
        // Comes after the last push_back, so that the pool fills from the complete list.
        pool->Fill();

        GameObject* forest = s.CreateObject("MapForest");
        auto* f = forest->AddComponent<MapController>();
        f->mapName = MapName::Forest;
        f->mapLength = 1;
        GameObject* desert = s.CreateObject("MapDesert");
        auto* d = desert->AddComponent<MapController>();
        d->mapName = MapName::Desert;
        d->mapLength = 1;

        auto* gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
        // MapList and MapController run in parallel: index 0 is the forest in both and index 1 the
        // desert. MapIndex and CurrentMap name the same map twice, so a change of starting map
        // must touch both, and stoneMiles as well, which is taken from f.
        gm->MapList = {forest, desert};
        gm->MapController = {f, d};
        gm->MapIndex = 0;
        gm->CurrentMap = MapName::Forest;
        // With a mapLength of 1 this comes to exactly one mapLengthUnit.
        gm->stoneMiles = f->mapLength * GameManager::mapLengthUnit;
        gm->groundHorMaterial = Material::Shared("ui-test.hor");
        gm->groundHorMaterialSub = Material::Shared("ui-test.hor.sub");
        gm->groundVerMaterial = Material::Shared("ui-test.ver");
        gm->groundVerMaterialSub = Material::Shared("ui-test.ver.sub");
        gm->bleedSpeed = 0;  // the player lives as long as a test wants
        gm->maxBleedSpeed = 0;

        s.CreateObject(AndroidAdBridge::kObjectName)->AddComponent<AndroidAdBridge>();

        GameObject* cam = s.CreateObject("Main Camera");
        cam->AddComponent<Camera>();
        cam->transform.SetPosition(kCameraRest);
        cam->transform.SetRotation(Quat::Euler(kCameraPitch, 0, 0));
        cam->AddComponent<CameraController>()->angleRotate = kCameraAngle;

        gm->bgController = BackGroundScrollerController::Build(s);
        GameScreens::Build(s);
    }
};

using ScreensFixture = ShippedSceneFixture;

}  // namespace vorna
