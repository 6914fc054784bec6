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

// The first position of `total` whose share is `permille` (0 .. 1000): the least p
// with p * 1000 >= permille * total.
std::uint64_t FirstOfPermille(std::uint64_t total, std::uint64_t permille) {
    return static_cast<std::uint64_t>((static_cast<unsigned __int128>(permille) * total + 999) / 1000);
}

}  // namespace

std::int32_t ProgressPermille(std::uint64_t total, std::uint64_t current) {
    if (total == 0) return 0;
    if (current >= total) return 1000;
    return static_cast<std::int32_t>(static_cast<unsigned __int128>(current) * 1000 / total);
}

std::string StageText(Stage stage, std::int32_t permille) {
    const char* name = "";
    switch (stage) {
    case Stage::Reading: name = "Reading files"; break;
    case Stage::Comparing: name = "Comparing files"; break;
    case Stage::Checksum: name = "Checking old file"; break;
    case Stage::Index: name = "Indexing old file"; break;
    case Stage::FirstPass: name = "Pass 1:"; break;
    case Stage::SecondPass: name = "Pass 2:"; break;
    case Stage::Digests: name = "Checking files"; break;
    case Stage::Search: name = "Searching"; break;
    case Stage::Packing: name = "Packing patch"; break;
    case Stage::Writing: name = "Writing patch"; break;
    }
    return std::string(name) + " " + support::DecimalText(permille / 10) + "." + support::DecimalText(permille % 10) + "%";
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
    case engine::Phase::Digests: BeginStage(Stage::Digests); break;
    case engine::Phase::SeedIndex: BeginStage(Stage::Index); break;
    case engine::Phase::Search: BeginStage(Stage::Search); break;
    case engine::Phase::Packing: BeginStage(Stage::Packing); break;
    }
    Pump();
}

void GaugeProgress::Show(std::int32_t permille) {
    // Within a stage the gauge never goes back.
    if (permille <= shown_ || !alive_.Alive()) return;
    shown_ = permille;
    form_->Gauge->SetPosition(permille / 10);
    form_->Gauge->SetText(StageText(stage_, permille));
    TraceGauge(permille);
}

void GaugeProgress::ShowProgress(std::uint64_t total, std::uint64_t current) {
    // Most calls fall inside the percentage already shown: two comparisons instead of
    // the division.
    if (total != shownTotal_ || current < shownFrom_ || current >= shownUntil_) {
        const std::int32_t permille = ProgressPermille(total, current);
        shownTotal_ = total;
        if (total == 0) {
            // Nothing to cache for an old file of one byte.
            shownFrom_ = 1;
            shownUntil_ = 0;
        } else if (permille >= 1000) {
            shownFrom_ = total;
            shownUntil_ = UINT64_MAX;
        } else {
            shownFrom_ = FirstOfPermille(total, static_cast<std::uint64_t>(permille));
            shownUntil_ = FirstOfPermille(total, static_cast<std::uint64_t>(permille) + 1);
        }
        // The gauge's text changes a thousand times a stage, its bar a hundred times.
        if (permille != shown_) Show(permille);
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
