/*
 * Hands out the replacement clock if one is set, otherwise a system clock created on first use.
 */
#include "engine/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace vorna {
namespace {
const DeviceClock* g_clock = nullptr;
}

const DeviceClock& DeviceClock::Current() {
    static SystemDeviceClock system;
    return g_clock ? *g_clock : system;
}

// Only the pointer is kept, so the clock must outlive its use here.
void DeviceClock::Set(const DeviceClock* clock) { g_clock = clock; }

std::int64_t SystemDeviceClock::NowUnixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemDeviceClock::UtcOffsetMinutes(std::int64_t unixMillis) const {
    std::time_t t = std::time_t(unixMillis / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC: 19800 gives 330.
    return int(local.tm_gmtoff / 60);
}

}  // namespace vorna
