#include "app/StopSignal.h"

namespace vorna {
namespace {
// A signal handler can reach nothing but a lock-free atomic of static storage.
volatile std::sig_atomic_t received = 0;

extern "C" void Note(int signal) {
    received = signal;
}
}  // namespace

StopSignal::StopSignal() {
    received = 0;
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a write cut by the signal goes on
    sigaction(SIGTERM, &action, &oldTerm_);
    sigaction(SIGINT, &action, &oldInt_);
}

StopSignal::~StopSignal() {
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGINT, &oldInt_, nullptr);
}

int StopSignal::Received() const {
    return received;
}

}  // namespace vorna
