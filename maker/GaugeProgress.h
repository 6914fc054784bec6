#pragma once
// The progress sink of the windowed maker: the engine's progress moves the form's
// gauge, and pending messages are processed so that the window stays responsive and
// Cancel can be pressed during the search.
#include <chrono>

#include "engine/ProgressSink.h"

namespace maker {

class XMyForm;

class GaugeProgress final : public engine::ProgressSink {
public:
    explicit GaugeProgress(XMyForm* form) : form_(form) {}
    void ShowProgress(std::uint64_t total, std::uint64_t current) override;
    void Pump() override;
    bool Cancelled() override;

private:
    XMyForm* form_;
    std::chrono::steady_clock::time_point lastPump_{};
    std::int32_t shown_ = -1;
};

}  // namespace maker
