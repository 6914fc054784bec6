#pragma once
// What the e2e probes tell tests/e2e/run: one line on standard output per event,
// flushed at once, since the script reads the lines while the probe still runs.
namespace e2e {

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace e2e
