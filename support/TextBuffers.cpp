/*
 * Copies C strings into caller buffers; the bounded copy stops at a terminator or at the maximum
 * and always writes its own terminator where it stopped.
 */
#include "support/TextBuffers.h"

#include <cstring>

namespace support {

void CopyZText(char* destination, const char* source) { std::strcpy(destination, source); }

void CopyZTextMax(char* destination, const char* source, std::size_t maximum) {
    std::size_t n = 0;
    while (n < maximum && source[n] != '\0') {
        destination[n] = source[n];
        ++n;
    }
    destination[n] = '\0';
}

void CopyTextToBuffer(char* destination, const std::string& text) {
    CopyZTextMax(destination, text.c_str(), text.size());
}

}  // namespace support
