#pragma once
// Text is bytes. A character is one valid UTF-8 sequence, or a single byte that does
// not start one, which stands for the Latin-1 character of the same value. So any
// byte string can be shown, and plain ASCII is one character per byte.
#include <cstddef>

namespace os::detail {

// Decodes the character at text[0] (length > 0); *used receives its byte count.
char32_t DecodeChar(const char* text, std::size_t length, std::size_t* used);

}  // namespace os::detail
