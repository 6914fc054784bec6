#pragma once
// A clock that stands still until a test moves it.
#include "platform/window/Clock.h"

namespace os::testing {

class FakeClock final : public Clock {
public:
    // Starts away from 0 so that code which treats 0 as "never" is not fooled.
    explicit FakeClock(std::uint32_t start = 100000) : now_(start) {}
    std::uint32_t NowMs() override { return now_; }
    void Advance(std::uint32_t ms) { now_ += ms; }
    void Set(std::uint32_t ms) { now_ = ms; }

private:
    std::uint32_t now_;
};

}  // namespace os::testing
