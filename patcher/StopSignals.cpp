/*
 * Installs a handler for SIGINT, SIGTERM and SIGHUP that only records the first signal's number;
 * the constructor clears that flag and saves the previous handlers, the destructor restores them,
 * and Arrived reads the flag.
 */
#include "patcher/StopSignals.h"

namespace patcher {

namespace {

volatile std::sig_atomic_t gArrived = 0;

// Stores to a signal-safe flag and does nothing else.
extern "C" void OnStopSignal(int signal) {
    // Only the first signal is kept, so a later one does not change the name the report gives.
    if (gArrived == 0) gArrived = signal;
}

}  // namespace

StopSignals::StopSignals() {
    gArrived = 0;
    // sa_flags stays 0 (no SA_RESTART), so a blocking call such as the wait for the lock fails
    // with EINTR and the caller can look at the flag.
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int k = 0; k < 3; ++k) sigaction(kSignals[k], &action, &previous_[k]);
}

StopSignals::~StopSignals() {
    for (int k = 0; k < 3; ++k) sigaction(kSignals[k], &previous_[k], nullptr);
}

int StopSignals::Arrived() { return gArrived; }

const char* SignalName(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

}  // namespace patcher
