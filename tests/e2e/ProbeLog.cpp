/*
 * Prints one printf-formatted line to standard output, adding the newline and flushing it at once.
 */
#include "tests/e2e/ProbeLog.h"

#include <cstdarg>
#include <cstdio>

namespace e2e {

void Log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
    std::fflush(stdout);
}

}  // namespace e2e
