#pragma once
// The running program: its command line, its own path, its current folder, and a
// millisecond clock.
#include <cstdint>
#include <string>

namespace os {

// Remembers the program's arguments; main calls it first. The command line is rebuilt
// from them: the program name (in double quotes when it contains a space) and the
// arguments, joined by single spaces.
void RecordCommandLine(int argc, const char* const* argv);

// The line recorded by RecordCommandLine; empty before it is called.
const std::string& GetCommandLine();

// The full path of the running program's file (from /proc/self/exe); empty when it
// cannot be read.
std::string GetModuleFileName();

// The process's current folder as a full path; empty (with the last error set) when
// it cannot be found, for instance because it has been removed.
std::string GetCurrentDirectory();

// SIGPIPE and SIGXFSZ ignored from now on: a write to a closed pipe or past the file
// size limit (ulimit -f) then fails with EPIPE or EFBIG, which the program reports like
// any failed write, instead of ending it at once with nothing said or cleaned up.
void IgnoreWriteSignals();

// Milliseconds of the monotonic clock, wrapping at 2^32.
std::uint32_t GetTickCount();

}  // namespace os
