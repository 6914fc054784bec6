#pragma once
// The engine's progress sink for a terminal: a one-line progress bar on standard error
// (percentage, bytes done, speed, time left), and a cancel flag raised by SIGINT.
#include <chrono>
#include <cstdint>

#include "engine/ProgressSink.h"

namespace cli {

// Installs the SIGINT handler that raises the flag. The handler only stores to a
// signal-safe flag; the engine notices it at its next attempt.
void InstallInterruptHandler();
bool InterruptRequested();

class TerminalProgress final : public engine::ProgressSink {
public:
    // `visible`: draw the bar (standard error is a terminal and --quiet is not given).
    explicit TerminalProgress(bool visible);

    void ShowProgress(std::uint64_t total, std::uint64_t current) override;
    void Pump() override {}
    bool Cancelled() override { return InterruptRequested(); }

    // Clears the bar's line, so that messages start on a clean line.
    void Clear();

private:
    using Clock = std::chrono::steady_clock;
    void Draw(std::uint64_t total, std::uint64_t current, Clock::time_point now);

    bool visible_;
    bool drawn_ = false;
    bool passEnded_ = true;
    int pass_ = 0;
    Clock::time_point passStart_;
    Clock::time_point lastDraw_;
};

}  // namespace cli
