#include "maker/GaugeProgress.h"

#include "maker/Trace.h"
#include "maker/XMyForm.h"
#include "ui/controls/XGauge.h"
#include "ui/core/XApplet.h"

namespace maker {

namespace {
// The engine calls the sink very often; the messages are looked at every few
// milliseconds, which keeps the window's answers and Cancel well under 100 ms while
// the search keeps the processor.
constexpr auto kPumpEvery = std::chrono::milliseconds(5);
}  // namespace

void GaugeProgress::ShowProgress(std::uint64_t total, std::uint64_t current) {
    const auto percent = static_cast<std::int32_t>(engine::ProgressPercent(total, current));
    // The engine reports every step; the gauge (and its text) changes a hundred times.
    if (percent != shown_) {
        shown_ = percent;
        form_->Gauge->SetPosition(percent);
        TraceGauge(percent);
    }
    Pump();
}

void GaugeProgress::Pump() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPump_ < kPumpEvery) return;
    lastPump_ = now;
    if (ui::Applet != nullptr) ui::Applet->ProcessMessages();
}

bool GaugeProgress::Cancelled() {
    if (form_->Cancelled) TraceEvent("stop");  // the search sees the press and stops
    return form_->Cancelled;
}

}  // namespace maker
