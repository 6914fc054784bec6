/*
 * Keeps process-wide facts: the recorded command line, the executable's path, the current folder,
 * signal handling for writes, and a millisecond clock.
 */
#include "platform/files/Process.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files/LastError.h"

namespace os {

namespace {
std::string commandLine;
}  // namespace

// Rebuilds the line from scratch on each call. Only the first argument is quoted when it holds a
// space, so my prog followed by -x gives "my prog" -x.
void RecordCommandLine(int argc, const char* const* argv) {
    commandLine.clear();
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i] != nullptr ? argv[i] : "";
        if (i > 0) {
            commandLine += ' ';
            commandLine += arg;
        } else if (arg.find(' ') != std::string::npos) {
            commandLine += '"' + arg + '"';
        } else {
            commandLine += arg;
        }
    }
}

const std::string& GetCommandLine() { return commandLine; }

std::string GetModuleFileName() {
    std::vector<char> buffer(256);
    for (;;) {
        // readlink neither ends the text with a zero byte nor reports cutting it short, so a
        // result that fills the whole buffer may have been cut.
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            SetLastError(errno);
            return {};
        }
        if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);  // the path may have been cut; try a larger buffer
    }
}

std::string GetCurrentDirectory() {
    std::vector<char> buffer(256);
    // ERANGE means the buffer is too small; it is doubled and the call tried again.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            SetLastError(errno);
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

void IgnoreWriteSignals() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // With these ignored, a write to a closed pipe or past the file size limit fails with EPIPE or
    // EFBIG instead of ending the process.
    sigaction(SIGPIPE, &ignore, nullptr);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

std::uint32_t GetTickCount() {
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    // Truncating to 32 bits makes the count wrap every 2^32 ms, about 49.7 days.
    return static_cast<std::uint32_t>(ms);
}

}  // namespace os
