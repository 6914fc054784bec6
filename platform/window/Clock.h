#pragma once
// The window system's time: message times, timers, double clicks. Everything in the
// window system reads time through one Clock object, so that tests can replace it
// with one they advance by hand.
#include <cstdint>

namespace os {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds of a monotonic clock, wrapping at 2^32. Compare two readings by
    // their signed difference, never directly.
    virtual std::uint32_t NowMs() = 0;
};

// The monotonic clock of the system.
class SteadyClock final : public Clock {
public:
    std::uint32_t NowMs() override;
};

// True when time a is at or after time b, across the wrap at 2^32 (the two must lie
// less than 2^31 ms apart).
inline bool TimeReached(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - b) >= 0;
}

}  // namespace os
