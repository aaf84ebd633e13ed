/*
 * Supplies a replaceable wall clock: Current returns the installed one, or else a system clock
 * built on first use.
 */
#include "engine/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace vorna {
namespace {
// Not owned: an installed clock must outlive its use here.
const DeviceClock* g_clock = nullptr;
}

const DeviceClock& DeviceClock::Current() {
    static SystemDeviceClock system;
    return g_clock ? *g_clock : system;
}

const DeviceClock* DeviceClock::Set(const DeviceClock* clock) {
    const DeviceClock* previous = g_clock;
    g_clock = clock;
    return previous;
}

std::int64_t SystemDeviceClock::NowUnixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemDeviceClock::UtcOffsetMinutes(std::int64_t unixMillis) const {
    std::time_t t = std::time_t(unixMillis / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff counts seconds east of UTC, so 3600 becomes 60.
    return int(local.tm_gmtoff / 60);
}

}  // namespace vorna
