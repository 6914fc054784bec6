#pragma once
// Ctrl+C for sarvelo-cli: SIGINT only raises a flag, which the engine reads between
// its attempts (through the progress sink) and the program reads between its steps,
// so that an interrupted run still removes its temporary file.
namespace cli {

// Installs the SIGINT handler. False when it could not be installed (SIGINT then
// ends the program at once, as by default).
bool InstallInterruptHandler();

// True once SIGINT has arrived.
bool InterruptRequested();

}  // namespace cli
