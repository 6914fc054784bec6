#include "cli/TerminalProgress.h"


namespace cli {

namespace {

// The bar is redrawn at most this often; the engine reports far more often.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

double Mebibytes(std::uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

TerminalProgress::TerminalProgress(bool visible, std::FILE* out) : visible_(visible), out_(out) {}

void TerminalProgress::ShowProgress(std::uint64_t total, std::uint64_t current) {
    if (!visible_) return;
    const Clock::time_point now = Clock::now();
    // Every pass ends with (1, 1); the next report starts the next pass.
    const bool end = total == 1 && current == 1;
    if (passEnded_ && !end) {
        passEnded_ = false;
        ++pass_;
        passStart_ = now;
        lastDraw_ = now - kRedrawInterval;
    }
    if (end) {
        passEnded_ = true;
    } else if (now - lastDraw_ < kRedrawInterval) {
        return;
    }
    lastDraw_ = now;
    Draw(total, current, now);
}

void TerminalProgress::Draw(std::uint64_t total, std::uint64_t current, Clock::time_point now) {
    const unsigned percent = engine::ProgressPercent(total, current);
    constexpr int kWidth = 24;
    char bar[kWidth + 1];
    const int filled = static_cast<int>(percent * kWidth / 100);
    for (int k = 0; k < kWidth; ++k) bar[k] = k < filled ? '#' : '-';
    bar[kWidth] = 0;
    if (passEnded_) {
        std::fprintf(out_, "\r  pass %d  100%%  [%s]\033[K", pass_, bar);
    } else {
        const double seconds = std::chrono::duration<double>(now - passStart_).count();
        const double speed = seconds > 0.05 ? static_cast<double>(current) / seconds : 0;
        std::fprintf(out_, "\r  pass %d  %3u%%  [%s]  %.1f / %.1f MiB", pass_, percent, bar, Mebibytes(current),
                     Mebibytes(total + 1));
        if (speed > 0) {
            const auto left = static_cast<unsigned long>(static_cast<double>(total - current) / speed);
            std::fprintf(out_, "  %.1f MiB/s  %lu:%02lu left", Mebibytes(static_cast<std::uint64_t>(speed)),
                         left / 60, left % 60);
        }
        std::fputs("\033[K", out_);
    }
    std::fflush(out_);
    drawn_ = true;
}

void TerminalProgress::Clear() {
    if (!drawn_) return;
    std::fputs("\r\033[K", out_);
    std::fflush(out_);
    drawn_ = false;
}

}  // namespace cli
