#pragma once
// A hook for tests of whole programs: a program stops itself (as by Ctrl-Z) at a named
// point when the environment variable SARVELO_TEST_STOP_AT names that point, so that
// a test can send it a signal at exactly that moment and then let it go on.
//
// Points: "patcher-write" (the patcher has written the new version into its temporary
// file and has not flushed or renamed it), "cli-search" (sarvelo-cli has read both
// inputs and not begun the search), "cli-write" (sarvelo-cli has made its temporary
// file and not written it). Unset, the hook does nothing.

namespace support {

void StopHereForTests(const char* point);

}  // namespace support
