#pragma once
// Ctrl+C for sarvelo-cli: SIGINT, and SIGTERM and SIGHUP (what `timeout` and a closed
// terminal send), only raise a flag, which the engine reads between its attempts
// (through the progress sink) and the program reads between its steps, so that an
// interrupted run never leaves a temporary file.
namespace cli {

// Installs the handler of the three signals. False when one could not be installed
// (that signal then ends the program at once, as by default).
bool InstallInterruptHandler();

// True once one of them has arrived.
bool InterruptRequested();

}  // namespace cli
