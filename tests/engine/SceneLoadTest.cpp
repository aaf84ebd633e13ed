/*
 * A small "Board" scene of five subscribing rows is loaded and then replaced, to pin down when the
 * swap happens and what outlives it. The builds counter shows when the builder ran, the
 * broadcast's subscriber count shows whether old listeners are gone, and the Recorder log shows
 * which objects were shut down.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

Event<> g_broadcast;

struct Subscriber : Behaviour {
    void OnEnable() override {
        // The handler is empty because only the number of subscriptions matters. Nothing here
        // unsubscribes, so the engine has to do it when the row goes.
        Listen(g_broadcast, [] {});
    }
};

class SceneLoading : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Scene::RegisterBuilder("Board", [this](Scene& s) {
            ++builds;
            for (int i = 0; i < 5; ++i) s.CreateObject("row")->AddComponent<Subscriber>();
        });
        scene->LoadSceneNow("Board");
    }
    int builds = 0;
    std::vector<std::string> log;  // outlives the scene
};

TEST_F(SceneLoading, ReloadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
    GameObject* keeper = scene->CreateObject("ScoreManager");
    scene->DontDestroyOnLoad(keeper);
    keeper->AddComponent<Recorder>(&log)->logUpdates = false;
    Ref<GameObject> oldRow = scene->Find("row");
    EXPECT_EQ(g_broadcast.SubscriberCount(), 5u);
    struct Reloader : Behaviour {
        void Update() override { scene().LoadScene("Board"); }
    };
    // The reload is asked for once: this component goes with the old row, and the new board has
    // none.
    scene->Find("row")->AddComponent<Reloader>();
    Step();
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(oldRow);
    EXPECT_EQ(scene->Find("ScoreManager"), keeper);
    EXPECT_EQ(g_broadcast.SubscriberCount(), 5u) << "the old scene's subscriptions are all gone";
    EXPECT_EQ(std::count(log.begin(), log.end(), "ScoreManager.OnDisable"), 0);
    // Five new rows and the keeper.
    EXPECT_EQ(scene->ObjectCount(), 6u);
    EXPECT_EQ(scene->name(), "Board");
}

TEST_F(SceneLoading, TearDownDisablesAndDestroysEveryObjectOfTheOldScene) {
    scene->Find("row")->AddComponent<Recorder>(&log, "first")->logUpdates = false;
    Step();
    log.clear();
    scene->LoadScene("Board");
    EXPECT_EQ(builds, 1) << "nothing happens before the frame ends";
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first.OnDisable", "first.OnDestroy"}));
}

}  // namespace
}  // namespace vorna
