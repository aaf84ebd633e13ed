// Counts heap allocations by replacing the global operator new, so it has a binary of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace vorna {
namespace {

// A behaviour that keeps a routine going and moves, so triggers and routines are exercised.
class Pacer : public Behaviour {
public:
    void Start() override { StartRoutine(Loop()); }
    void Update() override { transform().localPosition.z += Time::deltaTime(); }
    Routine Loop() {
        for (;;) {
            co_await Wait::Seconds(0.1f);
            co_await Wait::Frame();
            co_await Wait::EndOfFrame();
        }
    }
};

TEST(Allocation, EmptySceneStepAllocatesNothingOnceWarm) {
    Time::Reset();
    Scene scene;
    for (int i = 0; i < 10; ++i) scene.Step(1.0f / 60);
    long before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) scene.Step(1.0f / 60);
    EXPECT_EQ(g_allocations.load() - before, 0);
}

TEST(Allocation, BusySceneStepAllocatesNothingOnceWarm) {
    Time::Reset();
    Log::SetEcho(false);
    Scene scene;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = scene.CreateObject("pacer");
        o->transform.localPosition = {float(i % 3), 0, float(i)};
        o->AddComponent<Pacer>();
        Collider::MakeBox(o->AddComponent<Collider>(), {1, 1, 1});
    }
    for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60);
    long before = g_allocations.load();
    for (int i = 0; i < 1000; ++i) scene.Step(1.0f / 60);
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
}  // namespace vorna
