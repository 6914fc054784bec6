#pragma once
// Fault sweeps: one operation is run once cleanly to count its calls of the system call
// seam, then again for every call k and every error that call can return, with just
// the k-th call failing. The operation checks its own result after each run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/files/fault_syscalls.h"

namespace os::testing {

// The errors a call of the seam can return in the sweep: every one of them in a full
// sweep, only EIO and ENOSPC in the quick one that runs with the unit tests.
std::vector<int> ErrorsOf(Call call, bool full);
// "ENOSPC", or "short" for kShortTransfer.
std::string ErrorName(int error);

// Whether the full sweeps were asked for (SARVELO_FULL_SWEEPS=1, set by tests/sweeps/run).
bool FullSweeps();

// Makes the `call`-th call of the seam, counted from now, fail with `error`. An
// operation calls it after setting up its files, just before the run.
void ArmFault(std::int64_t call, int error);

struct SweepFigures {
    std::int64_t calls = 0;              // calls of the seam in the clean run
    std::int64_t points = 0;             // (call, error) runs tried
    std::vector<std::string> failures;   // one line for each run that broke a rule
};

// `operation(call, error)` sets up, calls ArmFault(call, error) (call -1: no fault),
// runs and returns what went wrong, or "" when every rule held.
using SweptOperation = std::function<std::string(std::int64_t call, int error)>;
SweepFigures SweepFaults(const SweptOperation& operation, bool full);

}  // namespace os::testing
