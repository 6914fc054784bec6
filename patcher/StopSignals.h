#pragma once
// SIGINT, SIGTERM and SIGHUP while the new version is written: instead of ending the
// program with a half-done update, they only raise a flag that the write reads, so
// that the work is undone and reported.
#include <csignal>

namespace patcher {

class StopSignals {
public:
    // Catches the three signals until the object goes; then their previous handling
    // is back.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that arrived first since the object was made, 0 when none did.
    static int Arrived();
    static bool Requested() { return Arrived() != 0; }

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction previous_[3];
};

// The signal's usual name ("SIGTERM"), for the report.
const char* SignalName(int signal);

}  // namespace patcher
