#pragma once
#include <string>
#include <vector>

namespace vorna {

// A message of a device's service to an object of the game, by name: a method and its argument.
struct ServiceMessage {
    std::string object, method, argument;
};

// Messages of the device's services that arrive on other threads (on a phone, JNI calls come from
// the Java side's threads). They wait here and are delivered on the game's main thread at the
// start of the next frame, to the object they name.
class ServiceInbox {
public:
    /// Safe from any thread.
    static void Post(std::string object, std::string method, std::string argument);
    /// Main thread, before the frame's step: delivers what arrived, in order; returns how many.
    /// A message for an object that is not there, or a method it does not know, is logged and dropped.
    /// `delivered`, when given, gets each message handed over (the death replay keeps them).
    static int DeliverPending(std::vector<ServiceMessage>* delivered = nullptr);
    /// Hands one message to the object it names, as DeliverPending does.
    static void Deliver(const ServiceMessage& m);
    /// Drops what is waiting (tests, scene teardown in a process that runs several games).
    static void Clear();
};

}  // namespace vorna
