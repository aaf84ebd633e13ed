/*
 * Queues service messages under a mutex and hands them on in batches. Post appends and raises a
 * flag; DeliverPending swaps the queue into a local vector and passes each message to Deliver,
 * which knows one receiver, the ad bridge.
 */
#include "game/flow/ServiceInbox.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/Log.h"
#include "game/flow/AndroidAdBridge.h"

namespace vorna {
namespace {

std::mutex mutex;
std::vector<ServiceMessage> waiting;
std::atomic<bool> any{false};  // lets an empty frame skip the lock

}  // namespace

void ServiceInbox::Post(std::string object, std::string method, std::string argument) {
    std::lock_guard lock(mutex);
    waiting.push_back({std::move(object), std::move(method), std::move(argument)});
    any.store(true, std::memory_order_release);
}

int ServiceInbox::DeliverPending(std::vector<ServiceMessage>* delivered) {
    if (!any.load(std::memory_order_acquire)) return 0;
    std::vector<ServiceMessage> now;
    {
        // Held just for the swap, so a receiver that calls Post while it is served does not
        // deadlock; its message waits for the next call.
        std::lock_guard lock(mutex);
        now.swap(waiting);
        // Lowered under the swap's lock, so a Post cannot fall between the two and leave its
        // message waiting unseen.
        any.store(false, std::memory_order_relaxed);
    }
    for (const ServiceMessage& m : now) Deliver(m);
    if (delivered) delivered->insert(delivered->end(), now.begin(), now.end());
    return int(now.size());
}

void ServiceInbox::Deliver(const ServiceMessage& m) {
    const bool taken =
        m.object == AndroidAdBridge::kObjectName && AndroidAdBridge::SendMessage(m.method, m.argument);
    if (!taken)
        Log::Warning("message " + m.object + "." + m.method + "(\"" + m.argument + "\") has no receiver");
}

void ServiceInbox::Clear() {
    std::lock_guard lock(mutex);
    waiting.clear();
    any.store(false, std::memory_order_relaxed);
}

}  // namespace vorna
