/*
 * Creates every object once, in the constructor, and afterwards only moves them and rewrites their
 * values, so the board itself adds no objects while it runs. Piece makes the models and Rect the
 * HUD elements; the constructor keeps pointers to the few that change. Step adds to one clock, t_,
 * and derives the hero's hop, the camera, the row positions and the HUD figures from it, so equal
 * sequences of dt give equal motion. Step draws nothing: the caller renders the scene after it.
 */
#pragma once
// A board like the game's, built from engine objects, for the render benchmark: fifteen rows of
// tiles in two shades, trap grounds, enemies, coins, power-ups, scenery on both sides, the hero
// with its trail and the play HUD. Each Step the hero hops one row on and the rows behind it
// move to the front, so the picture stays as busy for as long as it runs.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace vorna::bench {

// Holds plain pointers to objects the scene creates and deletes none of them, so the scene has to
// outlive every call to Step.
class BenchBoard {
public:
    // Keep this a multiple of five: Place moves rows in groups of five, and each group's first row
    // carries the ground for all five.
    static constexpr int kRows = 15;

    explicit BenchBoard(Scene& scene) : scene_(scene) {
        Material* a = Material::Shared("bench_tile_a");
        Material* b = Material::Shared("bench_tile_b");
        a->color = Color::Hex(0x8fc46a);
        b->color = Color::Hex(0x6fa852);
        Material::Shared("bench_side")->color = Color::Hex(0x4f7f3a);
        Material::Shared("bench_edge")->color = Color::Hex(0x6b4a2b);

        GameObject* cam = scene.CreateObject("Main Camera");
        cam->transform.localRotation = Quat::Euler(38, 0, 0);
        auto* c = cam->AddComponent<Camera>();
        c->fogStart = 30;
        c->fogEnd = 55;
        camera_ = cam;
        GameObject* sun = scene.CreateObject("Directional Light");
        sun->transform.localRotation = Quat::Euler(50, -30, 0);
        sun->AddComponent<Light>();

        // The picks below use the table lengths as literals (% 10, % 8, % 4, % 7), so a table that
        // changes length needs its literal changed too.
        const char* enemies[] = {"zombie1", "skeleton", "mummy",  "wolf",     "bat",
                                 "ghost",   "boar",     "goblin", "scorpion", "zombie2"};
        const char* pickups[] = {"coin",   "coin",     "potion_hp", "potion_mana",
                                 "shield", "coin_bag", "hourglass", "coin"};
        const char* traps[] = {"lance_ground", "pit", "sandy_pit", "hazard_spikes"};
        const char* scenery[] = {"tree", "rock", "stump", "tombstone", "dead_tree", "cactus", "log"};
        for (int r = 0; r < kRows; ++r) {
            Row row;
            row.root = scene.CreateObject("Row");
            for (int lane = 0; lane < 3; ++lane) {
                // One trap in every fifth row: row 3 in lane 0, row 8 in lane 2, row 13 in lane 1.
                // The lane's x is 3 * lane - 3, so -3, 0 or 3.
                const bool trap = r % 5 == 3 && lane == r % 3;
                GameObject* tile =
                    Piece(row.root, trap ? traps[r % 4] : "tile", {3.0f * float(lane) - 3, -0.1f, 0});
                tile->GetComponent<MeshRenderer>()->material = (r + lane) % 2 ? b : a;
                // A trap ground keeps its shade from the line above but gets nothing standing on
                // it.
                if (trap) continue;
                // Spreads the pieces without random numbers. In row 0, lane 0 gives 0 and stays
                // empty, lane 1 gives 1 and takes an enemy, lane 2 gives 2 and takes a pickup.
                if ((r * 3 + lane) % 4 == 1)
                    Piece(row.root, enemies[(r + lane) % 10], {3.0f * float(lane) - 3, -0.1f, 0}, 180);
                else if ((r * 3 + lane) % 4 == 2)
                    Piece(row.root, pickups[(r + lane) % 8], {3.0f * float(lane) - 3, -0.1f, 0});
            }
            if (r % 5 == 0) {
                // The side ground and the board's edges run in pieces five rows long.
                const float mid = 6.0f;
                // Rows lie 3 apart, so five take 15 in z. Centred 6 ahead of the group's first
                // row, a piece spans -1.5 to 13.5, half a row beyond the centres of the first and
                // last.
                for (float x : {-11.5f, 11.5f}) {
                    GameObject* side = Piece(row.root, "cube", {x, -1.1f, mid});
                    side->transform.localScale = {13, 1, 15};
                    side->GetComponent<MeshRenderer>()->material = Material::Shared("bench_side");
                }
                for (float x : {-4.9f, 4.9f}) {
                    GameObject* edge = Piece(row.root, "cube", {x, -0.45f, mid});
                    edge->transform.localScale = {0.8f, 0.7f, 15};
                    edge->GetComponent<MeshRenderer>()->material = Material::Shared("bench_edge");
                }
            }
            Piece(row.root, scenery[r % 7], {-7.5f - float(r % 3), -0.6f, 0.5f}, float(r * 40));
            Piece(row.root, scenery[(r + 3) % 7], {7.0f + float(r % 2) * 2, -0.6f, -0.7f}, float(r * 70));
            rows_.push_back(row);
        }
        // Has no row as its parent, so Place never carries the hero along when rows move.
        hero_ = Piece(nullptr, "knight", {0, -0.1f, 0});
        animator_ = hero_->AddComponent<Animator>();
        GameObject* trail = scene.CreateObject("Trail", hero_);
        trail->transform.localPosition = {0, 0.6f, 0};
        trail->AddComponent<TrailRenderer>()->time = 0.8f;
        BuildHud();
        // Needs rows_ filled; until here all the rows lie on top of each other.
        Place(0);
    }

    /// Moves the board on by one frame of `dt` seconds (the hero hops a row every 0.4 s).
    void Step(float dt) {
        t_ += dt;
        const float rowsPerSecond = 2.5f;
        const float z = t_ * rowsPerSecond * 3.0f;
        // The fraction of the current hop, from 0 up to 1. At t_ = 1 the product is 2.5: hop 2,
        // phase 0.5, z 7.5, lane x 3 and y 1.1, the top of the arc.
        const float phase = t_ * rowsPerSecond - float(int(t_ * rowsPerSecond));
        const int hop = int(t_ * rowsPerSecond);
        const float lane = float((hop * 7) % 3) * 3.0f - 3.0f;
        hero_->transform.localPosition = {lane, -0.1f + 1.2f * 4 * phase * (1 - phase), z};
        // Sets the animation once per hop, not once per frame. lastHop_ starts at -1 so that hop 0
        // counts as new; hops 0, 4, 8 and 12 give 1, 2, 3 and 1, the others 0.
        if (hop != lastHop_) {
            animator_->SetInteger("animationIndex", hop % 4 == 0 ? 1 + (hop / 4) % 3 : 0);
            lastHop_ = hop;
        }
        // x stays 0, so the view does not swing when the hero changes lanes.
        camera_->transform.localPosition = {0, 9.5f, z - 7.5f};
        Place(int(z / 3.0f));
        // Swings between 0.5 and 1 with the sine, so the bar's fill keeps changing.
        hp_->value = 0.5f + 0.5f * float(1 + std::sin(t_)) * 0.5f;
        mp_->value = float(hop % 10) / 10.0f;
        distance_->text = std::to_string(hop) + " m";
        coins_->text = std::to_string(120 + hop / 3);
    }

private:
    struct Row {
        GameObject* root = nullptr;
    };

    GameObject* Piece(GameObject* parent, const char* model, Vec3 at, float turn = 0) {
        GameObject* o = scene_.CreateObject(model, parent);
        o->transform.localPosition = at;
        o->transform.localRotation = Quat::Euler(0, turn, 0);
        o->AddComponent<MeshRenderer>()->model = model;
        return o;
    }

    // Rows from a little behind the hero (whole groups of five) to the end of the board.
    void Place(int heroRow) {
        // Leaves 2 to 6 rows behind the hero once base is above 0. It steps from 0 to 5 at hero
        // row 7, when rows 0 to 4 become 15 to 19.
        const int base = std::max(0, (heroRow - 2) / 5 * 5);
        for (int r = 0; r < kRows; ++r) {
            // Finds the one number from base to base + 14 that equals r modulo 15. The second % is
            // needed because r - base can be negative: with base 10 and r 3, -7 becomes 8 and the
            // row 18.
            int row = base + ((r - base) % kRows + kRows) % kRows;
            rows_[std::size_t(r)].root->transform.localPosition = {0, 0, 3.0f * float(row)};
        }
    }

    RectTransform* Rect(GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
                        GameObject** out) {
        GameObject* o = scene_.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        // One point serves as both anchors and the pivot, so pos is the offset between matching
        // corners: anchor {1, 1} with {-40, -40} sits 40 inside that corner.
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        *out = o;
        return rt;
    }

    void BuildHud() {
        GameObject* canvas = scene_.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>()->Stretch();
        canvas->AddComponent<Canvas>();
        GameObject* o = nullptr;
        Rect(canvas, "TopGroup", {0.5f, 0}, {0, 0}, {720, 150}, &o);
        o->AddComponent<Panel>()->color = Color(0, 0, 0, 0.35f);
        // Kept apart because the next Rect call overwrites o.
        GameObject* top = o;
        Rect(top, "HP", {0, 0}, {30, 30}, {330, 34}, &o);
        hp_ = o->AddComponent<Slider>();
        hp_->fillColor = Color::Hex(0xd83a3a);
        Rect(top, "MP", {0, 0}, {30, 80}, {330, 26}, &o);
        mp_ = o->AddComponent<Slider>();
        mp_->fillColor = Color::Hex(0x3a6ad8);
        Rect(top, "Distance", {1, 0}, {-30, 24}, {300, 60}, &o);
        distance_ = o->AddComponent<Text>();
        distance_->fontSize = 46;
        distance_->bold = true;
        distance_->alignment = Text::Align::Right;
        Rect(top, "Coins", {1, 0}, {-30, 88}, {300, 44}, &o);
        coins_ = o->AddComponent<Text>();
        coins_->fontSize = 34;
        coins_->color = Color::Hex(0xf5c518);
        coins_->alignment = Text::Align::Right;
        Rect(canvas, "Streak", {0.5f, 0}, {0, 170}, {400, 50}, &o);
        o->AddComponent<Text>()->text = "Streak x3";
        Rect(canvas, "SkillLeft", {0, 1}, {40, -40}, {150, 150}, &o);
        o->AddComponent<Button>()->color = Color(1, 1, 1, 0.5f);
        // The button goes in as parent by value before o is overwritten with the icon, so using o
        // for both is fine.
        Rect(o, "Icon", {0.5f, 0.5f}, {0, 0}, {110, 110}, &o);
        auto* cool = o->AddComponent<Image>();
        cool->color = Color::Hex(0x5fb0ff);
        cool->type = Image::Type::FilledRadial;
        cool->fillAmount = 0.7f;
        Rect(canvas, "SkillRight", {1, 1}, {-40, -40}, {150, 150}, &o);
        o->AddComponent<Button>()->color = Color(1, 1, 1, 0.5f);
        Rect(o, "Icon", {0.5f, 0.5f}, {0, 0}, {110, 110}, &o);
        o->AddComponent<Image>()->color = Color::Hex(0xff8a3a);
    }

    Scene& scene_;
    // Indexed by the row's fixed pattern number, not by its present place on the board.
    std::vector<Row> rows_;
    GameObject* camera_ = nullptr;
    GameObject* hero_ = nullptr;
    Animator* animator_ = nullptr;
    Slider* hp_ = nullptr;
    Slider* mp_ = nullptr;
    Text* distance_ = nullptr;
    Text* coins_ = nullptr;
    float t_ = 0;
    int lastHop_ = -1;
};

}  // namespace vorna::bench
