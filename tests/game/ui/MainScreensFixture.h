#pragma once
// The real main scene, built from assets/, for the screens and their panels: a fresh data folder,
// the simulated ad service with nothing pending, taps on widgets by their screen rectangles.
#include <gtest/gtest.h>

#include "engine/FileWriter.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/AdService.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/GameManager.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/PlayerController.h"
#include "game/player/ScoreManager.h"
#include "game/scenes/SceneCatalog.h"
#include "game/ui/MenuSheet.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/UIManager.h"
#include "support/MainSceneFixture.h"

namespace vorna {

class MainScreensFixture : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        Time::SetTimeScale(1);
        AdService::Install(nullptr);
        scene->LoadSceneNow("Main");
        StepFrames(2);
        ASSERT_NE(UIManager::Instance, nullptr);
    }

    UIManager& ui() const { return *UIManager::Instance; }
    GameManager& gm() const { return *GameManager::Instance; }
    PlayerController& player() const { return *PlayerController::ins; }

    static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    static bool Shown(const Ref<GameObject>& o) { return Shown(o.Get()); }
    static bool Shown(const Ref<Button>& b) { return b && Shown(b->gameObject()); }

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
    static bool ModalOpen();
    /// Opens the sheet of MENU, where the settings, the rankings and the awards are.
    void OpenMenu() {
        TapOn(MenuSheet::Instance->openBtn);
        ASSERT_TRUE(Shown(MenuSheet::Instance->sheetUI));
    }
    void PressKey(Key k) {
        Input::Pending().PressKey(k);
        Step();
    }
    /// Plays a run (that earned `experience`) and declines the revive offer; the game-over
    /// screen is up afterwards.
    void PlayAndDie(int experience = 0) {
        TapOn(ui().playBtn);
        StepSeconds(0.6f);
        ASSERT_EQ(gm().GameState(), GameState::Playing);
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
};

inline bool MainScreensFixture::ModalOpen() {
    return ModalPanel::AnyOpen();
}

}  // namespace vorna
