/*
 * Stops the whole process with SIGSTOP when SARVELO_TEST_STOP_AT equals the given point name
 * exactly.
 */
#include "support/TestStop.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace support {

void StopHereForTests(const char* point) {
    const char* at = std::getenv("SARVELO_TEST_STOP_AT");
    if (at != nullptr && std::strcmp(at, point) == 0) std::raise(SIGSTOP);
}

}  // namespace support
