#pragma once
#include <csignal>

namespace vorna {

// SIGTERM and SIGINT end a headless run as closing the window ends a windowed one: the handler
// only notes the signal (all it may safely do), and the run's loop stops at the end of the
// frame and saves everything on its own thread. The handlers are the process's while one lives.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    /// The signal that asked to stop, or 0.
    int Received() const;

private:
    struct sigaction oldTerm_ {
    }, oldInt_{};
};

}  // namespace vorna
