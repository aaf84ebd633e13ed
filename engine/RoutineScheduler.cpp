#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <new>

#include "engine/Assert.h"
#include "engine/Behaviour.h"
#include "engine/Time.h"

#if defined(__SANITIZE_ADDRESS__)
#define VORNA_PLAIN_FRAMES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORNA_PLAIN_FRAMES 1
#endif
#endif

namespace vorna {
namespace {

#if !defined(VORNA_PLAIN_FRAMES)
// Size-bucketed free lists for coroutine frames (64-byte steps up to 4 KiB). Under the address
// sanitizer frames come straight from the heap, so use-after-free stays visible.
constexpr std::size_t kStep = 64;
constexpr std::size_t kBuckets = 64;
struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* g_free[kBuckets] = {};
std::size_t g_made[kBuckets] = {};  // frames made on demand per bucket (the free list was empty)
// Frames no free list could give are carved from an arena set aside at the first scene load, so
// that the first run of a launch, busier than any before it, still takes no memory from the heap
// during play. Its pages are touched only as frames are carved; a frame is never given back to
// the arena, only to its bucket's free list.
constexpr std::size_t kArenaBytes = std::size_t(1) << 20;
char* g_arena = nullptr;
std::size_t g_arenaUsed = 0;

void* MakeFrame(std::size_t bytes) {
    if (g_arena && g_arenaUsed + bytes <= kArenaBytes) {
        void* p = g_arena + g_arenaUsed;
        g_arenaUsed += bytes;
        return p;
    }
    return ::operator new(bytes);
}
#endif
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
#if !defined(VORNA_PLAIN_FRAMES)
    std::size_t bucket = (size + kStep - 1) / kStep;
    if (bucket < kBuckets) {
        if (FreeBlock* b = g_free[bucket]) {
            g_free[bucket] = b->next;
            return b;
        }
        ++g_made[bucket];
        return MakeFrame(bucket * kStep);
    }
#endif
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
#if !defined(VORNA_PLAIN_FRAMES)
    std::size_t bucket = (size + kStep - 1) / kStep;
    if (bucket < kBuckets) {
        auto* b = static_cast<FreeBlock*>(p);
        b->next = g_free[bucket];
        g_free[bucket] = b;
        return;
    }
#endif
    ::operator delete(p, size);
}

void RoutineScheduler::KeepSpareFrames() {
#if !defined(VORNA_PLAIN_FRAMES)
    // Bucket sizes are multiples of 64 and so is every carve, keeping each frame 64-byte aligned.
    if (!g_arena) g_arena = static_cast<char*>(::operator new(kArenaBytes, std::align_val_t(kStep)));
    // As many spare frames of a size as routines ever had to make on demand, and at least 16.
    for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
        if (!g_made[bucket]) continue;
        std::size_t spare = 0;
        for (FreeBlock* b = g_free[bucket]; b; b = b->next) ++spare;
        const std::size_t want = std::max<std::size_t>(16, g_made[bucket]);
        for (; spare < want; ++spare) {
            auto* b = static_cast<FreeBlock*>(MakeFrame(bucket * kStep));
            b->next = g_free[bucket];
            g_free[bucket] = b;
        }
    }
#endif
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::Nest(RoutineState* state, std::coroutine_handle<> parent) noexcept {
    promise_type& p = handle_.promise();
    p.state = state;
    p.continuation = parent;
    if (state) state->current = handle_;
    return handle_;
}

void SuspendOn(RoutineState* st, WaitKind kind, double seconds, bool (*until)(void*), void* context) {
    VORNA_ASSERT(st, "a routine awaited outside StartRoutine");
    st->wait = kind;
    st->suspendedFrame = Time::frameCount();
    st->resumeAt = (kind == WaitKind::Realtime ? Time::unscaledTime() : Time::time()) + seconds;
    st->until = until;
    st->untilContext = context;
}

RoutineScheduler::~RoutineScheduler() {
    for (RoutineState* st : states_) {
        if (st->inUse && st->top) st->top.destroy();
        delete st;
    }
}

RoutineScheduler* RoutineScheduler::Current() {
    return World::Current().routines;
}

void RoutineScheduler::KeepSpareStates() {
    // Twice the most ever in use at once: a later run may be busier than any before it.
    const std::size_t want = std::max<std::size_t>(256, 2 * peakInUse_);
    states_.reserve(states_.size() + want);
    free_.reserve(states_.capacity());
    active_.reserve(states_.capacity());
    while (free_.size() < want) {
        auto* st = new RoutineState();
        st->index = std::uint32_t(states_.size());
        states_.push_back(st);
        free_.push_back(st->index);
    }
}

RoutineState* RoutineScheduler::Allocate() {
    if (free_.empty()) {
        auto* st = new RoutineState();
        st->index = std::uint32_t(states_.size());
        states_.push_back(st);
        peakInUse_ = std::max(peakInUse_, states_.size() - free_.size());
        return st;
    }
    RoutineState* st = states_[free_.back()];
    free_.pop_back();
    peakInUse_ = std::max(peakInUse_, states_.size() - free_.size());
    return st;
}

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineState* st = Allocate();
    std::uint32_t gen = st->generation;
    std::uint32_t index = st->index;
    *st = RoutineState{};
    st->index = index;
    st->generation = gen;
    st->inUse = true;
    st->top = h;
    st->current = h;
    st->owner = owner;
    h.promise().state = st;
    if (owner) {
        st->nextInOwner = owner->routines_;
        if (owner->routines_) owner->routines_->prevInOwner = st;
        owner->routines_ = st;
    }
    active_.push_back(st);
    RoutineId id{st->index, st->generation};
    Resume(st);
    return id;
}

void RoutineScheduler::Resume(RoutineState* st) {
    st->wait = WaitKind::None;
    st->running = true;
    st->current.resume();
    st->running = false;
    if (st->done || st->stopRequested) Release(st);
}

void RoutineScheduler::Release(RoutineState* st) {
    if (!st->inUse) return;
    st->inUse = false;
    if (Behaviour* o = st->owner) {
        if (st->prevInOwner)
            st->prevInOwner->nextInOwner = st->nextInOwner;
        else
            o->routines_ = st->nextInOwner;
        if (st->nextInOwner) st->nextInOwner->prevInOwner = st->prevInOwner;
    }
    std::coroutine_handle<> top = st->top;
    st->top = {};
    st->current = {};
    st->owner = nullptr;
    ++st->generation;
    if (st->generation == 0) st->generation = 1;
    free_.push_back(st->index);
    needsCompact_ = true;
    // Destroying the frame runs local destructors; do it last, the state is already free.
    if (top) top.destroy();
}

void RoutineScheduler::StopState(RoutineState* st) {
    if (!st->inUse) return;
    if (st->running)
        st->stopRequested = true;  // ends when it next suspends
    else
        Release(st);
}

void RoutineScheduler::Stop(RoutineId id) {
    if (!id || id.index >= states_.size()) return;
    RoutineState* st = states_[id.index];
    if (st->generation == id.generation) StopState(st);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    RoutineState* st = owner->routines_;
    while (st) {
        RoutineState* next = st->nextInOwner;
        StopState(st);
        st = next;
    }
}

void RoutineScheduler::ResumeUpdatePhase() {
    const std::uint64_t frame = Time::frameCount();
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* st = active_[i];
        if (!st->inUse || st->running || st->suspendedFrame >= frame) continue;
        bool ready = false;
        switch (st->wait) {
            case WaitKind::Frame:
                ready = true;
                break;
            case WaitKind::Seconds:
                ready = Time::time() >= st->resumeAt;
                break;
            case WaitKind::Realtime:
                ready = Time::unscaledTime() >= st->resumeAt;
                break;
            case WaitKind::Until:
                ready = st->until(st->untilContext);
                break;
            default:
                break;
        }
        if (ready) Resume(st);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::uint64_t frame = Time::frameCount();
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* st = active_[i];
        // A routine that waits for the end of the frame during this pass resumes next frame.
        if (st->inUse && !st->running && st->wait == WaitKind::EndOfFrame && st->suspendedFrame <= frame) {
            st->suspendedFrame = frame;
            st->wait = WaitKind::None;
            Resume(st);
        }
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    std::erase_if(active_, [](RoutineState* st) { return !st->inUse; });
    needsCompact_ = false;
}

std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    for (RoutineState* st : active_) n += st->inUse ? 1 : 0;
    return n;
}

}  // namespace vorna
