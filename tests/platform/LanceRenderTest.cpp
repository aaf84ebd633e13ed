// The lance grounds as the pool's data builds them, drawn raised and sunk: raised, the lances
// stand on their own tile; sunk, they wait down their shaft below the surface.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/RenderFixture.h"

namespace vorna {
namespace {

class LanceRender : public RenderFixture {
protected:
    GameObject* Build(const std::string& templateName, Vec3 at) {
        SceneCatalog::RegisterAll();
        for (const auto& t : MainSceneBuilder::LoadData().templates)
            if (t.def.name == templateName) {
                GameObject* o = MainSceneBuilder::CreateObject(*scene, t.def);
                o->transform.localPosition = at;
                return o;
            }
        ADD_FAILURE() << "no template " << templateName;
        return nullptr;
    }
    static GameObject* Hazard(GameObject* ground) {
        for (GameObject* c : ground->children())
            if (c->CompareTag("Hazard")) return c;
        return nullptr;
    }
};

TEST_F(LanceRender, RaisedLancesStandOnTheirTileAndSunkOnesStayBelowIt) {
    GameObject* cam = scene->CreateObject("Camera");
    // The game's own view of a lance two rows ahead of the character.
    cam->transform.localRotation = Quat::Euler(35, 0, 0);
    cam->AddComponent<Camera>()->background = Color(0.1f, 0.1f, 0.15f);
    scene->CreateObject("Light")->AddComponent<Light>()->transform().localRotation = Quat::Euler(50, 30, 0);
    for (int lane = 0; lane < 3; ++lane)
        for (int row = 0; row < 6; ++row)
            if (row != 2 || lane == 1)
                Tile("Tile", {3.0f * float(lane) - 3, -0.1f, 3.0f * float(row)}, nullptr);
    // Left: the moving ground raised; right: sunk; behind the right one the lance that never moves.
    GameObject* raised = Build("LanceGround", {-3, 0, 6});
    GameObject* sunk = Build("LanceGround", {3, 0, 6});
    ASSERT_NE(raised, nullptr);
    ASSERT_NE(sunk, nullptr);
    raised->SetActive(true);
    sunk->SetActive(true);
    Hazard(raised)->transform.SetPosition({-3, 1.5f, 6});
    Hazard(sunk)->transform.SetPosition({3, -0.1f, 6});
    const char* dir = std::getenv("VORNA_SHOT_DIR");
    // The game's own view of lances two rows ahead of the character (drawn with the far meshes),
    // then a closer one.
    for (const auto& [at, file] :
         {std::pair{Vec3{0, 13, -10}, "lances_game.png"}, {Vec3{0, 9, -1}, "lances_near.png"}}) {
        SCOPED_TRACE(file);
        cam->transform.localPosition = at;
        fe().RunFrame(*scene, 0);
        Hazard(raised)->transform.SetPosition({-3, 1.5f, 6});
        Hazard(sunk)->transform.SetPosition({3, -0.1f, 6});
        Draw();
        ASSERT_TRUE(fe().WritePng((dir ? std::filesystem::path(dir) : dataDir) / file)) << fe().error();
        // The middle lance (voxels 4-5, 4-5 of the model), half-way up its raised height: steel
        // on the left, nothing at that height over the sunk one on the right.
        const Vec3 column{0, 0.75f, 0};
        const Pixel up = At(fe().renderer().WorldToPixel(Vec3{-3, 0, 6} + column));
        const Pixel down = At(fe().renderer().WorldToPixel(Vec3{3, 0, 6} + column));
        EXPECT_GT(up.r + up.g + up.b, 300) << up;
        EXPECT_LT(down.r + down.g + down.b, 300) << down;
    }
}

}  // namespace
}  // namespace vorna
