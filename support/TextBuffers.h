#pragma once
// Copying text into 0-terminated character buffers, for calls that take one. The
// caller provides a buffer large enough for what each function writes.
#include <cstddef>
#include <string>

namespace support {

// Copies the whole 0-terminated `source`, terminator included.
void CopyZText(char* destination, const char* source);

// Copies at most `maximum` characters of `source` (fewer when it ends sooner) and
// always appends a terminator: up to maximum + 1 bytes are written.
void CopyZTextMax(char* destination, const char* source, std::size_t maximum);

// Copies `text` by the rule above with its own length as the maximum.
void CopyTextToBuffer(char* destination, const std::string& text);

}  // namespace support
