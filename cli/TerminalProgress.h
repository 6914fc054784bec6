#pragma once
// The engine's progress sink for a terminal: a one-line progress bar on standard error
// (percentage, bytes done, speed, time left); it cancels once SIGINT has arrived.
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "cli/Interrupt.h"
#include "engine/ProgressSink.h"

namespace cli {

class TerminalProgress final : public engine::ProgressSink {
public:
    // `visible`: draw the bar (standard error is a terminal and --quiet is not given).
    // The bar goes to `out`, standard error unless a test asks for another stream.
    explicit TerminalProgress(bool visible, std::FILE* out = stderr);

    void ShowProgress(std::uint64_t total, std::uint64_t current) override;
    void Pump() override {}
    bool Cancelled() override { return InterruptRequested(); }

    // Clears the bar's line, so that messages start on a clean line.
    void Clear();

private:
    using Clock = std::chrono::steady_clock;
    void Draw(std::uint64_t total, std::uint64_t current, Clock::time_point now);

    bool visible_;
    std::FILE* out_;
    bool drawn_ = false;
    bool passEnded_ = true;
    int pass_ = 0;
    Clock::time_point passStart_;
    Clock::time_point lastDraw_;
};

}  // namespace cli
