#pragma once
// Timed notes for the benchmark (bench/sarvelo-vs-cli): when the environment names a
// file in SARVELO_TRACE, every move of the gauge, every press of Cancel, the search
// seeing it and the program's end (once anything was noted) are appended to it, one
// line each: "MICROSECONDS gauge PERCENT CPU" (PERCENT with one decimal), "MICROSECONDS cancel", "MICROSECONDS
// stop", "MICROSECONDS exit", with the wall-clock time in microseconds since the
// epoch, so that a script can tell how often the gauge moves and how soon Cancel
// stops a run. CPU is the processor time the program has used so far, in
// microseconds: a long wait for the gauge with little of it means that the program
// did not get the processor, not that it had much to do. Without the variable nothing is written, and each call costs one test
// of a flag.
#include <cstdint>

namespace maker {

// Notes the gauge's share (in thousandths; noted as a percentage with one decimal)
// when it differs from the last one noted.
void TraceGauge(std::int32_t permille);

// Notes a named moment ("cancel", "stop", "question" and "answer" around a question
// that waits for the user).
void TraceEvent(const char* what);

}  // namespace maker
