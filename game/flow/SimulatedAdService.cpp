/*
 * Records the game's ad calls and answers video and promotion requests in-process through
 * AndroidAdBridge. Call opens a pending video, Tick counts real time while no presenter holds it,
 * and Watch or Close ends it; of these two, Watch alone sends an answer.
 */
#include "game/flow/SimulatedAdService.h"

#include "engine/WorldObject.h"
#include "game/flow/AndroidAdBridge.h"

namespace vorna {

namespace {
WorldObject<SimulatedAdService> service;
}

SimulatedAdService& SimulatedAdService::Default() {
    return *service;
}

void SimulatedAdService::Call(const std::string& method, const std::vector<int>& args) {
    // The older half goes at once, so the log is trimmed rarely.
    if (calls.size() >= kCallsKept)
        calls.erase(calls.begin(), calls.begin() + std::ptrdiff_t(kCallsKept / 2));
    // At 256 records the first 128 are dropped, so 129 remain after this push.
    calls.push_back({method, args});
    if (method == "ShowVideoAD") {
        // A new request replaces one still waiting (a phone shows one video at a time).
        pending_ = true;
        pendingId_ = args.empty() ? 0 : args[0];
        waited_ = 0;
        // With no presenter set this is false, which lets Tick's countdown run.
        presented_ = presenter && presenter(pendingId_);
    } else if (method == "OutGame") {
        if (!args.empty() && args[0] == 1) quitRequested = true;
    } else if (method == "SetHuiTuiID" || method == "SetHuiTui") {
        AndroidAdBridge::SendMessage("VideoHandleAds1", promotionOn ? "1" : "0");
    }
}

void SimulatedAdService::Tick(float realSeconds) {
    if (!pending_ || presented_ || autoDelay < 0) return;
    waited_ += realSeconds;
    if (waited_ >= autoDelay) {
        if (autoWatch)
            Watch();
        else
            Close();
    }
}

void SimulatedAdService::Watch() {
    if (!pending_) return;
    // Cleared before anyone is told, so a repeated Watch from inside a listener returns at once.
    pending_ = false;
    presented_ = false;
    if (Watched.HasSubscribers()) Watched.Raise(pendingId_);
    AndroidAdBridge::SendMessage("VideoHandleAds", std::to_string(pendingId_));
}

void SimulatedAdService::Close() {
    pending_ = false;
    presented_ = false;
}

}  // namespace vorna
