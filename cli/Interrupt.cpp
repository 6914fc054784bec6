#include "cli/Interrupt.h"

#include <csignal>
#include <initializer_list>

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
    bool ok = true;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ok = sigaction(signal, &action, nullptr) == 0 && ok;
    return ok;
}

bool InterruptRequested() { return gInterrupted != 0; }

}  // namespace cli
