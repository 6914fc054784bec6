#include "cli/Interrupt.h"

#include <csignal>

namespace cli {

namespace {

volatile std::sig_atomic_t gInterrupted = 0;

// Stores to a signal-safe flag and does nothing else.
extern "C" void OnInterrupt(int) { gInterrupted = 1; }

}  // namespace

bool InstallInterruptHandler() {
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGINT, &action, nullptr) == 0;
}

bool InterruptRequested() { return gInterrupted != 0; }

}  // namespace cli
