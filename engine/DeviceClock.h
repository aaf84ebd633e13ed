#pragma once
#include <cstdint>

namespace vorna {

// The device's wall clock. Nothing in engine/ or game/ reads the time of day except through
// this; tests replace it with a FixedDeviceClock.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    /// Milliseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t NowUnixMillis() const = 0;
    /// The local time zone's offset from UTC in minutes at the given instant (e.g. +60 in Paris in winter).
    virtual int UtcOffsetMinutes(std::int64_t unixMillis) const = 0;

    /// The clock in use; the system clock unless replaced.
    static const DeviceClock& Current();
    /// Replaces the clock (nullptr restores the system clock) and returns the one it replaced
    /// (nullptr for the system clock), which whoever installs a clock for a while puts back.
    /// The caller keeps ownership.
    static const DeviceClock* Set(const DeviceClock* clock);
};

// The operating system's clock and time zone.
class SystemDeviceClock final : public DeviceClock {
public:
    std::int64_t NowUnixMillis() const override;
    int UtcOffsetMinutes(std::int64_t unixMillis) const override;
};

// A clock for tests: a settable instant and a fixed offset.
class FixedDeviceClock final : public DeviceClock {
public:
    std::int64_t nowUnixMillis = 0;
    int offsetMinutes = 0;
    std::int64_t NowUnixMillis() const override { return nowUnixMillis; }
    int UtcOffsetMinutes(std::int64_t) const override { return offsetMinutes; }
};

}  // namespace vorna
