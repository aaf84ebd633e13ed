/*
 * Clockwork holds small coroutines that note each point they reach, and the tests compare that log
 * after stepping a live scene frame by frame. Make hands out a Clockwork that is already started,
 * with an empty log, so what the tests read comes from the routine or from the object's shutdown.
 * The cases cover when a wait resumes and what ends a routine early: a stop, deactivation or
 * destruction.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

using Log_ = std::vector<std::string>;

// A behaviour whose routines write what they reach.
class Clockwork : public Recorder {
public:
    using Recorder::Recorder;
    int ticks = 0;
    bool flag = false;

    Routine Seconds(float t) {
        Note("begin");
        co_await Wait::Seconds(t);
        Note("after-seconds");
    }
    Routine Realtime(float t) {
        co_await Wait::SecondsRealtime(t);
        Note("after-realtime");
    }
    // The count goes up before the wait, so ticks is already 1 when StartRoutine returns. The loop
    // has no exit of its own and has to be ended from outside.
    Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await Wait::Frame();
        }
    }
    Routine EndOfFrame() {
        co_await Wait::EndOfFrame();
        Note("end-of-frame");
    }
    Routine UntilFlag() {
        co_await Wait::Until([this] { return flag; });
        Note("until");
    }
    Routine Child() {
        Note("child-begin");
        co_await Wait::Frame();
        Note("child-end");
    }
    Routine Parent() {
        co_await Child();
        Note("parent-after-child");
    }
    Routine SelfDeactivate() {
        co_await Wait::Frame();
        // OnDisable runs inside this call, so its entry lands in the log ahead of the note below.
        gameObject()->SetActive(false);
        Note("after-deactivate");  // still runs up to the next wait
        co_await Wait::Frame();
        Note("never");
    }
};

class Routines : public SceneFixture {
protected:
    Clockwork* Make(const char* name = "r") {
        GameObject* o = scene->CreateObject(name);
        auto* c = o->AddComponent<Clockwork>(&log);
        c->logUpdates = false;
        Step();  // Awake, OnEnable and Start are behind us
        log.clear();
        return c;
    }
    // Behaviours write here through a pointer, so it has to live until the last of them is
    // destroyed.
    Log_ log;
};

TEST_F(Routines, RunAtOnceUpToTheFirstWaitThenWaitGameSeconds) {
    Clockwork* c = Make();
    c->StartRoutine(c->Seconds(0.5f));
    EXPECT_EQ(log, (Log_{"r.begin"}));
    // Half a second is bracketed rather than hit exactly: 29 frames are too few, 31 are enough.
    StepFrames(29);
    EXPECT_EQ(log.size(), 1u);
    StepFrames(2);
    EXPECT_EQ(log.back(), "r.after-seconds");
    EXPECT_EQ(c->RoutineCount(), 0);
}

TEST_F(Routines, TimeScaleZeroFreezesGameSecondsButNotRealtime) {
    Clockwork* c = Make();
    c->StartRoutine(c->Seconds(0.1f));
    c->StartRoutine(c->Realtime(0.1f));
    Time::SetTimeScale(0);
    StepFrames(60);
    // Realtime notes nothing before its wait, so its single entry proves that it finished while
    // Seconds was still held.
    EXPECT_EQ(log, (Log_{"r.begin", "r.after-realtime"}));
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    Time::SetTimeScale(1);
    StepFrames(10);
    EXPECT_EQ(log.back(), "r.after-seconds");
}

TEST_F(Routines, DeactivationStopsThemAndReactivationDoesNotResume) {
    Clockwork* c = Make();
    c->StartRoutine(c->EveryFrame());
    StepFrames(3);
    // Copied before the switch off and on, so that one further tick would show up as a difference.
    int ticks = c->ticks;
    c->gameObject()->SetActive(false);
    c->gameObject()->SetActive(true);
    StepFrames(3);
    EXPECT_EQ(c->ticks, ticks);
    EXPECT_EQ(c->RoutineCount(), 0);
    EXPECT_TRUE(c->StartRoutine(c->EveryFrame())) << "a new one can start";
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    Clockwork* c = Make();
    c->gameObject()->SetActive(false);
    EXPECT_FALSE(c->StartRoutine(c->EveryFrame()));
    EXPECT_TRUE(Log::Contains("routine not started"));
}

TEST_F(Routines, DestructionEndsThemForGood) {
    Clockwork* c = Make();
    c->StartRoutine(c->Seconds(0.05f));
    scene->Destroy(c->gameObject());
    // Ten frames would be enough for the short wait to end, so the missing "after-seconds" shows
    // that the routine was dropped, not merely late.
    StepFrames(10);
    EXPECT_EQ(scene->routines().RunningCount(), 0u);
    EXPECT_EQ(log, (Log_{"r.begin", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Routines, DeactivatingItsOwnObjectEndsTheRoutineAtItsNextWait) {
    Clockwork* c = Make();
    c->StartRoutine(c->SelfDeactivate());
    StepFrames(5);
    EXPECT_EQ(log, (Log_{"r.OnDisable", "r.after-deactivate"}));
    EXPECT_EQ(scene->routines().RunningCount(), 0u);
}

TEST_F(Routines, EndOfFrameComesAfterLateUpdateAndBeforeDestruction) {
    struct Late : Behaviour {
        Log_* log;
        Routine Wait() {
            // A name before :: is looked up among types and namespaces only, so the member
            // function Wait does not hide the engine's Wait.
            co_await Wait::EndOfFrame();
            log->push_back("end-of-frame");
        }
        void Update() override {
            if (Time::frameCount() == 2) {
                log->push_back("update");
                StartRoutine(Wait());
                // The object is only marked here: its LateUpdate, the draw and the routine's
                // end-of-frame wait still come before OnDestroy.
                scene().Destroy(gameObject());
            }
        }
        void LateUpdate() override {
            if (Time::frameCount() == 2) log->push_back("late");
        }
        void OnDestroy() override { log->push_back("destroyed"); }
    };
    auto* l = scene->CreateObject("late")->AddComponent<Late>();
    l->log = &log;
    scene->onDraw = [this] { log.push_back("draw"); };
    StepFrames(1);
    // The first frame has already noted a draw; only the second one, in which Update acts, is
    // compared.
    log.clear();
    StepFrames(1);
    EXPECT_EQ(log, (Log_{"update", "late", "draw", "end-of-frame", "destroyed"}));
}

TEST_F(Routines, UntilResumesInTheFrameThePredicateHolds) {
    Clockwork* c = Make();
    c->StartRoutine(c->UntilFlag());
    StepFrames(5);
    EXPECT_TRUE(log.empty());
    c->flag = true;
    Step();
    EXPECT_EQ(log, (Log_{"r.until"}));
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEnd) {
    Clockwork* c = Make();
    c->StartRoutine(c->Parent());
    EXPECT_EQ(log, (Log_{"r.child-begin"}));
    Step();
    // A single step finishes both: the parent goes on in the same frame in which its child ends,
    // with no extra frame between them.
    EXPECT_EQ(log, (Log_{"r.child-begin", "r.child-end", "r.parent-after-child"}));
    EXPECT_EQ(c->RoutineCount(), 0);
}

TEST_F(Routines, StopRoutineEndsOnlyThatOne) {
    Clockwork* c = Make();
    RoutineId a = c->StartRoutine(c->EveryFrame());
    c->StartRoutine(c->Seconds(1));
    c->StopRoutine(a);
    // This is 1, from the run up to the first wait, and must stay 1 over the next three frames.
    int ticks = c->ticks;
    StepFrames(3);
    EXPECT_EQ(c->ticks, ticks);
    EXPECT_EQ(c->RoutineCount(), 1);
    c->StopRoutine(a);  // a second stop of a finished id is harmless
}

}  // namespace
}  // namespace vorna
