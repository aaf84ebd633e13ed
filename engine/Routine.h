#pragma once
// Routines: timed behaviour written as C++20 coroutines.
//   Routine Blink() { for (;;) { co_await Wait::Seconds(0.5f); Toggle(); } }
//   StartRoutine(Blink());
// A routine belongs to the behaviour that started it; deactivating or destroying that object
// ends it, and nothing resumes a routine of a destroyed object. `co_await Child()` runs another
// routine to its end inside this one.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace vorna {

class Behaviour;
struct RoutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Frames come from size-bucketed free lists, so a warm game allocates nothing per routine.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        return Nest(parent.promise().state, parent);
    }
    void await_resume() noexcept {}

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    std::coroutine_handle<> Nest(RoutineState* state, std::coroutine_handle<> parent) noexcept;
    Handle handle_;
};

// A started routine; handed out so that one routine can be stopped.
struct RoutineId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

enum class WaitKind : std::uint8_t { None, Seconds, Realtime, Frame, EndOfFrame, Until };

struct RoutineState {
    std::coroutine_handle<> top;
    std::coroutine_handle<> current;
    Behaviour* owner = nullptr;
    RoutineState* prevInOwner = nullptr;
    RoutineState* nextInOwner = nullptr;
    double resumeAt = 0;
    bool (*until)(void*) = nullptr;
    void* untilContext = nullptr;
    std::uint64_t suspendedFrame = 0;
    std::uint32_t index = 0;
    std::uint32_t generation = 1;
    WaitKind wait = WaitKind::None;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
    bool inUse = false;
};

// Registers a wait on the state of the routine being suspended.
void SuspendOn(RoutineState* state, WaitKind kind, double seconds, bool (*until)(void*), void* context);

namespace Wait {

struct Base {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Resumes once `t` seconds of game time have passed (never in the frame it was started).
struct Seconds : Base {
    float t;
    explicit Seconds(float seconds) : t(seconds) {}
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        SuspendOn(h.promise().state, WaitKind::Seconds, t, nullptr, nullptr);
    }
};

/// The same in unscaled time: runs while the game is frozen.
struct SecondsRealtime : Base {
    float t;
    explicit SecondsRealtime(float seconds) : t(seconds) {}
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        SuspendOn(h.promise().state, WaitKind::Realtime, t, nullptr, nullptr);
    }
};

/// Resumes in the next frame, after the updates.
struct Frame : Base {
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        SuspendOn(h.promise().state, WaitKind::Frame, 0, nullptr, nullptr);
    }
};

/// Resumes at the end of this frame, after the late updates and drawing.
struct EndOfFrame : Base {
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        SuspendOn(h.promise().state, WaitKind::EndOfFrame, 0, nullptr, nullptr);
    }
};

/// Resumes in the first frame in which `pred()` is true (at once if it already is).
template <class Pred>
struct Until {
    Pred pred;
    explicit Until(Pred p) : pred(static_cast<Pred&&>(p)) {}
    bool await_ready() { return pred(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        SuspendOn(h.promise().state, WaitKind::Until, 0, &Check, this);
    }
    void await_resume() const noexcept {}
    static bool Check(void* self) { return static_cast<Until*>(self)->pred(); }
};
template <class Pred>
Until(Pred) -> Until<Pred>;

}  // namespace Wait
}  // namespace vorna
