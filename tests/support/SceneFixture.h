#pragma once
// A headless scene for tests: fixed frame time, fixed seed, scripted touches, a fresh data folder.
// Each set-up makes a fresh world, so nothing of an earlier test (or set-up) is left.
#include <gtest/gtest.h>

#include "support/TestDir.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/FileWriter.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace vorna {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr Vec2 kScreen{720, 1280};

    void SetUp() override {
        world_ = std::make_unique<World>();  // a fresh simulation, also for a test that sets up again
        in_.emplace(*world_);
        Installing();
        Input::Pending().screen = kScreen;
        Random::Game().Seed(seed);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = TestDir(std::string(info->test_suite_name()) + "." + info->name());
        std::error_code ec;
        FileWriter::Flush();  // what was handed over before lands before the folder is emptied, not after
        std::filesystem::remove_all(dataDir, ec);
        Storage::SetDataDir(dataDir);
        Prefs::Reload();
        Log::StartCapture();
        scene = std::make_unique<Scene>();
    }
    void TearDown() override {
        scene.reset();
        Log::StopCapture();
        in_.reset();
        world_.reset();
    }

    /// What a fixture installs in the fresh world before anything is built in it (a service).
    virtual void Installing() {}

    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Rounds to the nearest frame: 0.045 s is 2.7 frames and steps 3, while 0.005 s steps none.
    void StepSeconds(float s) { StepFrames(int(s / kStep + 0.5f)); }
    void Step() {
        Input::Pending().screen = kScreen;
        scene->Step(kStep);
    }
    /// A touch that begins at a point this frame and ends the next.
    void TapAt(Vec2 p, int finger = 0) {
        Input::Pending().AddTouch(finger, TouchPhase::Began, p);
        Step();
        Input::Pending().AddTouch(finger, TouchPhase::Ended, p);
        Step();
    }
    void TapRight() { TapAt({kScreen.x * 0.75f, kScreen.y * 0.5f}); }
    void TapLeft() { TapAt({kScreen.x * 0.25f, kScreen.y * 0.5f}); }
    GameObject* Find(const std::string& name) const { return scene->Find(name); }
    GameObject* FindWithTag(const std::string& tag) const { return scene->FindWithTag(tag); }

    std::unique_ptr<World> world_;
    std::optional<World::Scope> in_;
    // Read in SetUp, so a different seed must be set before that runs.
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;
    std::unique_ptr<Scene> scene;
};

}  // namespace vorna
