#pragma once
// The progress sink of the windowed maker: the engine's progress moves the form's
// gauge, and pending messages are processed so that the window stays responsive and
// Cancel can be pressed during the search.
#include <cstdint>

#include "engine/creation/ProgressSink.h"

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
    // The positions that still show the percentage on the gauge: [shownFrom_,
    // shownUntil_) of shownTotal_. A call inside them changes nothing.
    std::uint64_t shownTotal_ = 0;
    std::uint64_t shownFrom_ = 1;
    std::uint64_t shownUntil_ = 0;
    std::int32_t shown_ = -1;
    std::int64_t lastPumpNs_ = 0;
    bool pumped_ = false;
};

}  // namespace maker
