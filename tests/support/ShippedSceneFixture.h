#pragma once
// The main scene exactly as the game builds it from the shipped assets/, headless, in a fresh
// world with a fresh data folder. A test that needs a particular board sets it up on this scene
// through the game's own calls; none builds a board of its own.
// The data files are read and checked once per process and kept read-only (a reload of the scene
// reuses them, as in the game); everything the simulation changes lives in the test's world.
// [SECTION] building  [SECTION] boards  [SECTION] screens
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/FileWriter.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Quat.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"
#include "game/scenes/MainSceneBuilder.h"
#include "game/scenes/SceneCatalog.h"
#include "game/skills/SkillController.h"
#include "game/ui/MenuSheet.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/UIManager.h"
#include "game/world/BuffPackController.h"
#include "support/SceneFixture.h"

namespace vorna {

class ShippedSceneFixture : public SceneFixture {
protected:
    /// `built`: the scene is built and has run its first two frames when the test body begins.
    /// A test that seeds the streams or writes saves and prefs before the scene reads them passes
    /// false and calls LoadMain() itself.
    explicit ShippedSceneFixture(bool built = true) : built_(built) {}

    // [SECTION] building
    void SetUp() override {
        SceneFixture::SetUp();
        Log::SetEcho(false);
        SceneCatalog::RegisterAll();
        MainSceneBuilder::LoadData(VORNA_ASSET_DIR);  // kept for the process; re-read if replaced
        if (built_) LoadMain();
    }

    /// Builds "Main" afresh (as a restart does) and runs its first two frames.
    void LoadMain() {
        scene->LoadSceneNow("Main");
        StepFrames(2);
        ASSERT_NE(GameManager::Instance, nullptr);
        ASSERT_NE(UIManager::Instance, nullptr);
    }
    /// Builds the scene if it is not built, starts a run and plays a second of it; the character.
    PlayerController* StartARun() {
        if (!GameManager::Instance) {
            scene->LoadSceneNow("Main");
            StepFrames(2);
        }
        if (!GameManager::Instance) return nullptr;
        GameManager::Instance->StartGame();
        StepSeconds(1);
        return PlayerController::ins;
    }

    // [SECTION] boards
    // A test that needs a trap at a tile or an enemy ahead takes it from the scene's own pool and
    // stands it where the row generator would.
    /// Takes an object of the pool and stands it on (lane 0..2, row) at `height`.
    GameObject* Lay(std::string_view type, int lane, int row, float height = 0) {
        GameObject* o = pool().GetObjectForType(type);
        EXPECT_NE(o, nullptr) << type;
        if (o) o->transform.SetPosition(TileAt(lane, row, height));
        return o;
    }
    /// Lays `o`, back in the pool, again: the pool hands out its idle copies in turn, so the
    /// others of its type are taken first and handed back. Null when it does not come back.
    GameObject* LayAgain(GameObject* o, int lane, int row, float height = 0) {
        std::vector<GameObject*> others;
        GameObject* again = nullptr;
        for (std::size_t n = pool().IdleCount(o->name) + 1; n > 0 && again != o; --n)
            if ((again = Lay(o->name, lane, row, height)) != o && again) others.push_back(again);
        for (GameObject* other : others) pool().PoolObject(other);
        return again == o ? o : nullptr;
    }
    /// An enemy laid, turned and counted the way the row generator does it.
    GameObject* LayEnemy(std::string_view type, int lane, int row) {
        GameObject* o = Lay(type, lane, row, -0.1f);
        if (!o) return nullptr;
        o->transform.SetRotation(Quat::Euler(0, 180, 0));
        gm().CountEnemy += 1;
        gm().EnemyList.push_back(o);
        return o;
    }
    static Vec3 TileAt(int lane, int row, float height = 0) {
        return {3.0f * float(lane) - 3.0f, height, 3.0f * float(row)};
    }
    /// Moves the character (standing) onto a tile, as a landed hop leaves it.
    void PlayerOnTile(int lane, int row) {
        player().LocalPos = {lane, row};
        player().currentLocalY = row;
        player().transform().SetPosition(TileAt(lane, row, player().OriginalPos.y));
    }
    /// Hands back to the pool what the row generator laid on rows first..last (all but the
    /// tiles), so that a test's own objects are the only ones there.
    void ClearRows(int first, int last) {
        std::vector<GameObject*> laid;
        for (const auto& o : scene->Objects()) {
            if (!o || !o->activeSelf() || o->parent() || o->name == "SquareGround") continue;
            if (pool().IndexOf(o->name) < 0) continue;
            const int row = int(std::lround(o->transform.position().z / 3));
            if (row >= first && row <= last) laid.push_back(o.get());
        }
        for (GameObject* o : laid) pool().PoolObject(o);
    }
    /// An empty board for a test that lays its own objects: the row generator lays no more rows,
    /// what it laid (but the tiles) is back in the pool, and its counts start from nothing.
    void EmptyBoard() {
        gm().LocalRange = -(1 << 20);
        ClearRows(-(1 << 20), 1 << 20);
        gm().CountEnemy = gm().CountGround = gm().CountPower = 0;
        gm().EnemyList.clear();
    }
    void PlayerAt(Vec3 p) { player().transform().SetPosition(p); }
    void PlayerAtZ(float z) { PlayerAt({0, 0, z}); }
    /// Moves the character onto an object for a few frames (the contact), then back where it was.
    void Touch(GameObject* o) {
        const Vec3 back = player().transform().position();
        PlayerAt(o->transform.position());
        StepFrames(2);
        PlayerAt(back);
        StepFrames(1);
    }
    /// The play display's panel of buff packs, and the packs shown in it.
    GameObject* BuffPanel() const { return scene->FindWithTag("BuffPanel"); }
    std::vector<BuffPackController*> Packs() const {
        std::vector<BuffPackController*> out;
        if (GameObject* panel = BuffPanel())
            for (GameObject* c : panel->children())
                if (auto* p = c->GetComponent<BuffPackController>(); p && c->activeSelf()) out.push_back(p);
        return out;
    }
    /// The hero's own skills step aside, so that a skill a test makes is the one on the buttons.
    void HeroSkillsAside() {
        for (const auto& o : scene->Objects())
            if (o && o->GetComponent<SkillController>()) o->SetActive(false);
    }
    /// No hit-point drain, so the character lives however long a test runs.
    void NoDrain() {
        gm().bleedSpeed = 0;
        gm().maxBleedSpeed = 0;
    }

    // [SECTION] screens
    UIManager& ui() const { return *UIManager::Instance; }
    GameManager& gm() const { return *GameManager::Instance; }
    PlayerController& player() const { return *PlayerController::ins; }
    ObjectPool& pool() const { return *ObjectPool::Instance; }

    static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    static bool Shown(const Ref<GameObject>& o) { return Shown(o.Get()); }
    static bool Shown(const Ref<Button>& b) { return b && Shown(b->gameObject()); }
    static bool ModalOpen() { return ModalPanel::AnyOpen(); }

    /// A tap in the middle of a widget, as a finger would make it.
    void TapOn(const GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->activeInHierarchy()) << o->name << " is hidden";
        const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
        TapAt({r.x + r.w / 2, r.y + r.h / 2});
    }
    void TapOn(const Ref<GameObject>& o) { TapOn(o.Get()); }
    void TapOn(const Ref<Button>& b) {
        ASSERT_TRUE(b);
        TapOn(b->gameObject());
    }
    void PressKey(Key k) {
        Input::Pending().PressKey(k);
        Step();
    }
    /// Opens the sheet of MENU, where the settings, the rankings and the awards are.
    void OpenMenu() {
        TapOn(MenuSheet::Instance->openBtn);
        ASSERT_TRUE(Shown(MenuSheet::Instance->sheetUI));
    }
    /// Presses PLAY and waits until the character takes taps.
    void Play() {
        TapOn(ui().playBtn);
        StepSeconds(0.6f);
        ASSERT_EQ(gm().GameState(), GameState::Playing);
    }
    /// Plays a run (that earned `experience`) and declines the revive offer; the game-over
    /// screen is up afterwards.
    void PlayAndDie(int experience = 0) {
        Play();
        if (experience > 0) ScoreManager::Instance->AddExp(experience);
        player().CurrentHP = 0.01f;
        StepFrames(2);
        ASSERT_TRUE(Shown(ui().reviveOffer));
        StepSeconds(0.6f);  // the offer takes no press at first
        TapOn(ui().declineBtn);
        StepSeconds(1.5f);
        ASSERT_EQ(gm().GameState(), GameState::GameOver);
        ASSERT_TRUE(Shown(ui().playerBoard));
        FileWriter::Flush();  // the death's save is on the disk, not on its way
    }

private:
    bool built_;
};

}  // namespace vorna
