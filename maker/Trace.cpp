#include "maker/Trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace maker {

namespace {

void NoteExit();

// The trace file, opened on first use; null when there is none. It stays open until
// the program ends, when the C library closes it after noting "exit" in it.
std::FILE* TraceFile() {
    static std::FILE* const file = [] {
        const char* path = std::getenv("SARVELO_TRACE");
        std::FILE* opened = path != nullptr && *path != '\0' ? std::fopen(path, "a") : nullptr;
        if (opened != nullptr) std::atexit(NoteExit);
        return opened;
    }();
    return file;
}

long long NowMicroseconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

long long CpuMicroseconds() {
    timespec used{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<long long>(used.tv_sec) * 1000000 + used.tv_nsec / 1000;
}

// Each line is flushed at once: the script reads the file while the program runs
// or right after it was ended.
void Note(const char* what, long long value, bool withValue) {
    std::FILE* file = TraceFile();
    if (file == nullptr) return;
    if (withValue) {
        std::fprintf(file, "%lld %s %lld %lld\n", NowMicroseconds(), what, value, CpuMicroseconds());
    } else {
        std::fprintf(file, "%lld %s\n", NowMicroseconds(), what);
    }
    std::fflush(file);
}

std::int32_t lastPermille = -1;

void NoteExit() { Note("exit", 0, false); }

}  // namespace

void TraceGauge(std::int32_t permille) {
    if (permille == lastPermille || TraceFile() == nullptr) return;
    lastPermille = permille;
    std::FILE* file = TraceFile();
    std::fprintf(file, "%lld gauge %d.%d %lld\n", NowMicroseconds(), permille / 10, permille % 10, CpuMicroseconds());
    std::fflush(file);
}

void TraceEvent(const char* what) { Note(what, 0, false); }

}  // namespace maker
