#pragma once
// A clock that stands still until a test moves it.
#include "platform/window/Clock.h"

namespace os::testing {

class FakeClock final : public Clock {
public:
    // Starts away from 0 so that code which treats 0 as "never" is not fooled.
    explicit FakeClock(std::uint32_t start = 100000) : now_(start) {}
    std::uint32_t NowMs() override { return now_ += step_; }
    void Advance(std::uint32_t ms) { now_ += ms; }
    void Set(std::uint32_t ms) { now_ = ms; }
    // Time that passes on every reading of the clock, as it does for a program at
    // work: a loop that pumps messages then looks at the display (0: none).
    void PassOnEveryRead(std::uint32_t ms) { step_ = ms; }

private:
    std::uint32_t now_;
    std::uint32_t step_ = 0;
};

}  // namespace os::testing
