#pragma once
// The engine's progress sink for a terminal: a one-line progress bar on standard error
// (the run's percentage over both passes of the search, the bytes of the current pass,
// and the time left); it cancels once SIGINT, SIGTERM or SIGHUP has arrived.
//
// The line never reaches the terminal's last column, so that it never wraps: a wrapped
// line would leave a copy behind at every redraw. The width is asked of the terminal
// when the bar starts and again after each SIGWINCH.
#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/Interrupt.h"
#include "engine/creation/ProgressSink.h"

namespace cli {

class TerminalProgress final : public engine::ProgressSink {
public:
    // `visible`: draw the bar (standard error is a terminal and --quiet is not given).
    // The bar goes to `out`, standard error unless a test asks for another stream.
    explicit TerminalProgress(bool visible, std::FILE* out = stderr);
    ~TerminalProgress() override;
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // The bar follows the passes that end with (1, 1): the search's two, or the compact
    // mode's three; the stages before them (sums, digests, the slow mode's index) show
    // nothing.
    void BeginPhase(engine::Phase phase) override {
        using engine::Phase;
        inSearch_ = phase == Phase::FirstPass || phase == Phase::SecondPass || phase == Phase::SeedIndex ||
                    phase == Phase::Search || phase == Phase::Packing;
    }
    void ShowProgress(std::uint64_t total, std::uint64_t current) override;
    void Pump() override {}
    bool Cancelled() override { return InterruptRequested(); }

    // Clears the bar's line, so that messages start on a clean line.
    void Clear();

    // Tests fix the width instead of asking the terminal (0: ask again).
    void SetColumns(int columns) { fixedColumns_ = columns; }

    // The search makes the typed image, then usually the alternating one: the run's
    // share done is half a pass per pass.
    static constexpr int kPasses = 2;

private:
    // Times are the program's one monotonic clock (os::GetTickCount), in milliseconds;
    // differences are taken in unsigned arithmetic, so its wrap does no harm.
    void Draw(std::uint64_t total, std::uint64_t current, std::uint32_t now);
    int Columns();

    bool visible_;
    std::FILE* out_;
    bool drawn_ = false;
    bool passEnded_ = true;
    int pass_ = 0;
    // The bar shows the passes of the search; the checksum before them is short.
    bool inSearch_ = true;
    double shownShare_ = 0;  // never goes back
    int fixedColumns_ = 0;
    int columns_ = 0;
    std::uint32_t runStart_ = 0;
    std::uint32_t lastDraw_ = 0;
};

// The line for a share `share` (0 to 1) of the whole run in pass `pass`, `done` and
// `total` bytes of the pass (none shown for 0), `secondsLeft` (negative: not known yet), fitted into
// `columns` - 1 characters. Dropped first when room is short: the time left, then
// the bytes, then the bar.
std::string ProgressLine(int pass, double share, std::uint64_t done, std::uint64_t total, long secondsLeft,
                         int columns);

}  // namespace cli
