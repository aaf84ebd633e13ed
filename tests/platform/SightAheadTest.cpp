// What a player sees of the board ahead: at every screen size the game runs on, in portrait and
// landscape, the tiles of the seven rows in front of the character are drawn on screen and clear
// of the play display's opaque parts. The tiles go through the game's own camera and the
// renderer's projection at that size; the display's parts are the rects the screens lay out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainScreens.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/player/PlayerController.h"
#include "game/world/BuffPackController.h"
#include "game/world/CameraController.h"

namespace vorna {
namespace {

class SightAhead : public MainScreens {
protected:
    static constexpr int kRowsAhead = 7;

    // The opaque parts of what shows over the board: panels, buttons, bars and pictures (a text
    // stands on one of those or lets the board show between its letters).
    static void CollectOpaque(const GameObject* o, std::vector<std::pair<Rect, std::string>>& out) {
        if (!o->activeInHierarchy()) return;
        if (const Widget* w = o->GetComponent<Widget>();
            w && w->enabled() && w->color.a >= 0.5f && !o->GetComponent<Text>())
            if (const RectTransform* r = o->GetComponent<RectTransform>())
                out.push_back({r->ScreenRect(), o->name});
        for (const GameObject* c : o->children()) CollectOpaque(c, out);
    }
};

TEST_F(SightAhead, SevenRowsAheadShowClearOfThePlayDisplayAtEverySize) {
    UIManager::Instance->StartGame();
    // The camera tilts to its play angle and settles behind the character.
    for (int i = 0; i < 90; ++i) fe().RunFrame(*scene, kStep);
    PlayerController& player = *PlayerController::ins;
    player.CurrentHP = float(player.MaxHP);
    const int row = player.LocalPos[1];
    ASSERT_EQ(GameManager::Instance->GameState(), GameState::Playing);
    ASSERT_TRUE(UIManager::Instance->topGroup->activeInHierarchy());
    for (Vec2 size : kSizes) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        StepAt(size);
        // The renderer's projection at this screen's shape.
        fe().renderer().Render(*scene, int(size.x), int(size.y), size.x, size.y);
        std::vector<std::pair<Rect, std::string>> hud;
        CollectOpaque(scene->Find("MainCanvas"), hud);
        for (const auto& [r, name] : hud)
            ASSERT_LT(r.w * r.h, 0.5f * size.x * size.y) << name << " covers the board";
        int clearRows = 0;
        for (int ahead = 1; ahead <= kRowsAhead; ++ahead) {
            bool rowClear = true;
            for (int lane = 0; lane < 3; ++lane) {
                const float x = 3.0f * float(lane) - 3.0f, z = 3.0f * float(row + ahead);
                // The tile's centre and the middles of its near and far edges.
                for (float dz : {0.0f, -1.2f, 1.2f}) {
                    const Vec2 p = fe().renderer().WorldToPixel({x, 0, z + dz});
                    std::string blocker;
                    if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) blocker = "the screen's edge";
                    for (const auto& [r, name] : hud)
                        if (blocker.empty() && r.Contains(p)) blocker = name;
                    if (!blocker.empty()) {
                        ADD_FAILURE() << "row +" << ahead << " lane " << lane << " at " << p.x << "," << p.y
                                      << " is hidden by " << blocker;
                        rowClear = false;
                    }
                }
            }
            clearRows += rowClear;
        }
        EXPECT_EQ(clearRows, kRowsAhead);
    }
}

TEST_F(SightAhead, BuffIconsStandBesideTheBoardAtEverySize) {
    UIManager::Instance->StartGame();
    for (int i = 0; i < 90; ++i) fe().RunFrame(*scene, kStep);
    PlayerController& player = *PlayerController::ins;
    player.CurrentHP = float(player.MaxHP);
    const int row = player.LocalPos[1];
    // As many packs as the power-ups and a hero's passive skills can show at once.
    constexpr int kPacks = 8;
    GameObject* panel = scene->FindWithTag("BuffPanel");
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < kPacks; ++i)
        ASSERT_NE(BuffPackController::Show(panel, "Buff" + std::to_string(i), TypeBuff::Time, "30", ""),
                  nullptr);
    for (Vec2 size : kSizes) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        StepAt(size);
        StepAt(size);  // the packs take their places in their late update
        fe().renderer().Render(*scene, int(size.x), int(size.y), size.x, size.y);
        int shown = 0;
        for (GameObject* pack : panel->children()) {
            if (!pack->activeInHierarchy()) continue;
            ++shown;
            const Rect r = pack->GetComponent<RectTransform>()->ScreenRect();
            // The tiles of the character's row and the rows ahead, to their outer edges.
            for (int ahead = 0; ahead <= kRowsAhead; ++ahead)
                for (float x : {-4.4f, -3.0f, 0.0f, 3.0f, 4.4f})
                    for (float dz : {-1.4f, 0.0f, 1.4f}) {
                        const Vec2 p = fe().renderer().WorldToPixel({x, 0, 3.0f * float(row + ahead) + dz});
                        EXPECT_FALSE(r.Contains(p))
                            << pack->name << " covers row +" << ahead << " at x " << x << " rect " << r.x
                            << "," << r.y << " " << r.w << " p " << p.x << "," << p.y;
                    }
        }
        EXPECT_EQ(shown, kPacks);
    }
}

}  // namespace
}  // namespace vorna
