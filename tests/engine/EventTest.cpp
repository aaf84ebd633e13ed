/*
 * Checks how an event behaves while its list of handlers changes, including changes made by a
 * handler in the middle of a raise. The plain tests subscribe directly and keep tokens, while the
 * fixture test goes through a behaviour's Listen, whose subscription follows the activation of its
 * object.
 */
#include <gtest/gtest.h>

#include "engine/Event.h"
#include "support/SceneFixture.h"

namespace vorna {
namespace {

TEST(Events, HandlersRunInSubscriptionOrder) {
    Event<int> e;
    std::vector<int> seen;
    e.Subscribe([&](int v) { seen.push_back(v * 10 + 1); });
    e.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
    // The first handler turns 3 into 31 and the second into 32, so a swapped order would show as
    // 32, 31.
    e.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{31, 32}));
}

TEST(Events, UnsubscribingDuringItsOwnRaiseIsSafe) {
    Event<> e;
    int a = 0, b = 0;
    // Declared ahead of the handler, which captures it by reference: the token is known only once
    // Subscribe has returned.
    EventToken ta = 0;
    ta = e.Subscribe([&] {
        ++a;
        e.Unsubscribe(ta);
    });
    e.Subscribe([&] { ++b; });
    e.Raise();
    e.Raise();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(e.SubscriberCount(), 1u);
}

TEST(Events, AHandlerRemovedDuringARaiseIsNotCalledAfterwards) {
    Event<> e;
    int second = 0;
    EventToken t2 = 0;
    e.Subscribe([&] { e.Unsubscribe(t2); });
    t2 = e.Subscribe([&] { ++second; });
    e.Raise();
    EXPECT_EQ(second, 0);
}

TEST(Events, AHandlerAddedDuringARaiseWaitsForTheNextOne) {
    Event<> e;
    int late = 0;
    bool added = false;
    e.Subscribe([&] {
        if (!added) {
            added = true;
            for (int i = 0; i < 50; ++i) e.Subscribe([&] { ++late; });  // forces the list to grow
        }
    });
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 50);
}

class Listening : public SceneFixture {};

TEST_F(Listening, ListenLastsUntilTheBehaviourIsDisabled) {
    // Static because a local struct cannot use an automatic variable of the function around it.
    static Event<int> ping;
    struct Ear : Behaviour {
        int heard = 0;
        void OnEnable() override {
            Listen(ping, [this](int v) { heard += v; });
        }
    };
    auto* ear = scene->CreateObject("ear")->AddComponent<Ear>();
    ping.Raise(2);
    ear->gameObject()->SetActive(false);
    ping.Raise(5);
    EXPECT_EQ(ear->heard, 2);
    EXPECT_FALSE(ping.HasSubscribers());
    ear->gameObject()->SetActive(true);
    ping.Raise(1);
    // 2 from the first raise plus 1 from the last; the 5 raised while the object was inactive is
    // lost.
    EXPECT_EQ(ear->heard, 3);
    EXPECT_EQ(ping.SubscriberCount(), 1u) << "one subscription per activation, not two";
    scene->Destroy(ear->gameObject());
    Step();
    EXPECT_FALSE(ping.HasSubscribers());
}

}  // namespace
}  // namespace vorna
