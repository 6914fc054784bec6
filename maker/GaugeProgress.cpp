#include "maker/GaugeProgress.h"

#include <time.h>

#include "maker/Trace.h"
#include "support/Text.h"
#include "ui/controls/XGaugePercents.h"
#include "ui/core/XApplet.h"

namespace maker {

namespace {

// The engine calls the sink about a million times in a search of a few hundred
// megabytes; the messages are looked at every few milliseconds, which keeps the
// window's answers and Cancel well under 100 ms while the search keeps the processor.
constexpr std::int64_t kPumpEveryNs = 5'000'000;

// The coarse monotonic clock is a value the kernel keeps in memory, moved on every
// tick (a few milliseconds): reading it costs a few nanoseconds, where the precise
// clock costs about 30 under a hypervisor's clock source. Per call that was several
// per cent of the search; a tick is fine enough for a 5 ms interval.
std::int64_t CoarseNowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The first position of `total` whose percentage is `percent` (0 .. 100): the least
// p with p * 100 >= percent * total. No overflow: total is below 2^57.
std::uint64_t FirstOfPercent(std::uint64_t total, std::uint64_t percent) {
    return (percent * total + 99) / 100;
}

}  // namespace

std::string StageText(Stage stage, std::int32_t percent) {
    const char* name = "";
    switch (stage) {
    case Stage::Reading: name = "Reading files"; break;
    case Stage::Comparing: name = "Comparing files"; break;
    case Stage::Checksum: name = "Checking old file"; break;
    case Stage::Index: name = "Indexing old file"; break;
    case Stage::FirstPass: name = "Pass 1:"; break;
    case Stage::SecondPass: name = "Pass 2:"; break;
    case Stage::Writing: name = "Writing patch"; break;
    }
    return std::string(name) + " " + support::DecimalText(percent) + "%";
}

void GaugeProgress::BeginStage(Stage stage) {
    stage_ = stage;
    shownTotal_ = 0;
    shownFrom_ = 1;
    shownUntil_ = 0;
    // Each stage counts from 0: the gauge goes back once, with the new stage's name.
    shown_ = -1;
    Show(0);
}

void GaugeProgress::BeginPhase(engine::Phase phase) {
    switch (phase) {
    case engine::Phase::Checksum: BeginStage(Stage::Checksum); break;
    case engine::Phase::Index: BeginStage(Stage::Index); break;
    case engine::Phase::FirstPass: BeginStage(Stage::FirstPass); break;
    case engine::Phase::SecondPass: BeginStage(Stage::SecondPass); break;
    }
    Pump();
}

void GaugeProgress::Show(std::int32_t percent) {
    // Within a stage the gauge never goes back.
    if (percent <= shown_ || !alive_.Alive()) return;
    shown_ = percent;
    form_->Gauge->SetPosition(percent);
    form_->Gauge->SetText(StageText(stage_, percent));
    TraceGauge(percent);
}

void GaugeProgress::ShowProgress(std::uint64_t total, std::uint64_t current) {
    // Most calls fall inside the percentage already shown: two comparisons instead of
    // the division.
    if (total != shownTotal_ || current < shownFrom_ || current >= shownUntil_) {
        const auto percent = static_cast<std::int32_t>(engine::ProgressPercent(total, current));
        shownTotal_ = total;
        if (total == 0 || total >> 57 != 0) {
            // Nothing to cache for an old file of one byte, nor for sizes beyond any file.
            shownFrom_ = 1;
            shownUntil_ = 0;
        } else if (percent >= 100) {
            shownFrom_ = total;
            shownUntil_ = UINT64_MAX;
        } else {
            shownFrom_ = FirstOfPercent(total, static_cast<std::uint64_t>(percent));
            shownUntil_ = FirstOfPercent(total, static_cast<std::uint64_t>(percent) + 1);
        }
        // The gauge (and its text) changes a hundred times a stage.
        if (percent != shown_) Show(percent);
    }
    Pump();
}

void GaugeProgress::Pump() {
    const std::int64_t now = CoarseNowNs();
    if (pumped_ && now - lastPumpNs_ < kPumpEveryNs) return;
    pumped_ = true;
    lastPumpNs_ = now;
    if (ui::Applet != nullptr) ui::Applet->ProcessMessages();
}

bool GaugeProgress::Cancelled() {
    // Closing the window ends the application: the run stops as for Cancel.
    const bool stop = !alive_.Alive() || form_->Cancelled || ui::AppletTerminating;
    if (stop) TraceEvent("stop");  // the search sees the press and stops
    return stop;
}

}  // namespace maker
