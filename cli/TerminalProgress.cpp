/*
 * Draws a one-line progress bar. ShowProgress takes the engine's reports, counts a pass at each
 * (1, 1) report that ends one, and limits redraws to one every 100 ms. Draw turns the pass and its
 * share into a share of the whole run and an estimate of the time left. ProgressLine then fits
 * these to the width that Columns keeps. The SIGWINCH handler only sets a flag, so the width is
 * asked again at the next draw rather than inside the handler.
 */
#include "cli/TerminalProgress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "platform/files/Process.h"

namespace cli {

namespace {

// The bar is redrawn at most this often; the engine reports far more often.
constexpr std::uint32_t kRedrawInterval = 100;  // milliseconds
// Where the width cannot be asked (not a terminal).
constexpr int kDefaultColumns = 80;
// The bar is at most 24 characters wide and is left out when fewer than 8 fit.
constexpr int kLongestBar = 24;
constexpr int kShortestBar = 8;
// A time left is shown only once this much of the run is measured.
constexpr double kShortestMeasure = 0.5;

// Starts set, so the first Columns call asks the terminal; the handler only writes this
// sig_atomic_t flag.
volatile std::sig_atomic_t gResized = 1;

extern "C" void OnResize(int) { gResized = 1; }

double Mebibytes(std::uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Text longer than 127 characters is cut by snprintf.
std::string Format(const char* format, auto... values) {
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

std::string ProgressLine(int pass, double share, std::uint64_t done, std::uint64_t total, long secondsLeft,
                         int columns) {
    // One column is kept free so the line never wraps, and the room is at least 1 even for a width
    // of 0 or 1.
    const auto room = static_cast<std::size_t>(std::max(columns - 1, 1));
    const unsigned percent = static_cast<unsigned>(std::clamp(share, 0.0, 1.0) * 100);
    const std::string head = Format("  pass %d  %3u%%", pass, percent);
    std::string bytes = total > 0 ? Format("  %.1f / %.1f MiB", Mebibytes(done), Mebibytes(total)) : "";
    std::string left = secondsLeft >= 0 ? Format("  %ld:%02ld left", secondsLeft / 60, secondsLeft % 60) : "";
    // Example at 40 columns (room 39), pass 1 at 50%: the head takes 14, the bytes "  1.0 / 2.0
    // MiB" take 15 and "  0:05 left" takes 11, giving a bar room of -5, so the time is dropped. A
    // room of 6 is still short, so the bytes are dropped. The remaining 21 columns give a bar of
    // 21 with 10 filled.
    for (;;) {
        const std::size_t used = head.size() + bytes.size() + left.size();
        const int barRoom = static_cast<int>(room) - static_cast<int>(used) - 4;  // "  [" and "]"
        if (barRoom >= kShortestBar || (left.empty() && bytes.empty())) {
            std::string line = head;
            const int width = std::min(barRoom, kLongestBar);
            if (width >= kShortestBar) {
                const int filled = static_cast<int>(percent) * width / 100;
                line += "  [" + std::string(static_cast<std::size_t>(filled), '#') +
                        std::string(static_cast<std::size_t>(width - filled), '-') + "]";
            }
            line += bytes + left;
            // When even the head does not fit, the line is cut to the room.
            if (line.size() > room) line.resize(room);
            return line;
        }
        if (!left.empty()) {
            left.clear();
        } else {
            bytes.clear();
        }
    }
}

TerminalProgress::TerminalProgress(bool visible, std::FILE* out) : visible_(visible), out_(out) {
    if (!visible_) return;
    struct sigaction action = {};
    action.sa_handler = OnResize;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls interrupted by a resize resume instead of failing.
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, nullptr);
    // Set again, so a new bar asks for the width at its first draw.
    gResized = 1;
}

TerminalProgress::~TerminalProgress() {
    // Restores the default action for SIGWINCH, which ignores it.
    if (visible_) std::signal(SIGWINCH, SIG_DFL);
}

int TerminalProgress::Columns() {
    if (fixedColumns_ > 0) return fixedColumns_;
    if (gResized != 0 || columns_ == 0) {
        gResized = 0;
        winsize size = {};
        // Falls back to 80 columns when out_ is not a terminal or reports a width of 0.
        const bool known = ::ioctl(fileno(out_), TIOCGWINSZ, &size) == 0 && size.ws_col > 0;
        columns_ = known ? size.ws_col : kDefaultColumns;
    }
    return columns_;
}

void TerminalProgress::ShowProgress(std::uint64_t total, std::uint64_t current) {
    if (!visible_ || !inSearch_) return;
    const std::uint32_t now = os::GetTickCount();
    // Every pass ends with (1, 1); the next report starts the next pass.
    const bool end = total == 1 && current == 1;
    // The first report after an end starts the next pass. The run's clock starts with the first
    // pass, and lastDraw_ is set back so that this report draws at once.
    if (passEnded_ && !end) {
        passEnded_ = false;
        if (pass_ == 0) runStart_ = now;
        ++pass_;
        lastDraw_ = now - kRedrawInterval;
    }
    // An end report is never held back, so each pass shows its 100%.
    if (end) {
        passEnded_ = true;
    } else if (static_cast<std::uint32_t>(now - lastDraw_) < kRedrawInterval) {
        return;
    }
    lastDraw_ = now;
    Draw(total, current, now);
}

void TerminalProgress::Draw(std::uint64_t total, std::uint64_t current, std::uint32_t now) {
    const double passShare = passEnded_ ? 1.0 : engine::ProgressPercent(total, current) / 100.0;
    // A third pass widens the run to three parts, and the max keeps the shown share from dropping
    // when that happens. Example: pass 2 at 50% gives (1 + 0.5) / 2 = 0.75.
    const int passes = std::max(kPasses, pass_);
    shownShare_ = std::max(shownShare_, (std::max(pass_, 1) - 1 + passShare) / passes);
    const double seconds = static_cast<std::uint32_t>(now - runStart_) / 1000.0;
    long left = -1;
    // Example: 10 s measured at a share of 0.25 gives 10 / 0.25 * 0.75 = 30 s left, rounded to the
    // nearest second. There is no estimate right after a pass ends or within the first half
    // second.
    if (!passEnded_ && seconds >= kShortestMeasure && shownShare_ > 0 && shownShare_ < 1) {
        left = static_cast<long>(seconds / shownShare_ * (1 - shownShare_) + 0.5);
    }
    // After a pass ends, a total of 0 hides the bytes.
    const std::uint64_t bytes = passEnded_ ? 0 : total + 1;
    const std::string line = ProgressLine(pass_, shownShare_, passEnded_ ? 0 : current, bytes, left, Columns());
    // "\r" returns to the start of the line, and ESC [K erases whatever an older, longer line left
    // behind.
    std::fprintf(out_, "\r%s\033[K", line.c_str());
    std::fflush(out_);
    drawn_ = true;
}

void TerminalProgress::Clear() {
    // Nothing is written when no bar was drawn, so a hidden bar leaves the stream untouched.
    if (!drawn_) return;
    std::fputs("\r\033[K", out_);
    std::fflush(out_);
    drawn_ = false;
}

}  // namespace cli
