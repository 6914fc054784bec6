#pragma once
// Numbers as text and the few text operations both programs use. Text is bytes held
// by value; positions count from 1, and -1 means "not found".
#include <cstddef>
#include <cstdint>
#include <string>

namespace support {

// Decimal digits with a leading "-" for negative values.
std::string DecimalText(std::int32_t value);

// Upper-case hexadecimal digits, padded on the left with "0" to at least `width`.
std::string HexText(std::uint32_t value, std::int32_t width);

// The characters from `position` (counted from 1; 0 or less counts as 1) to the end.
std::string TextFrom(const std::string& text, std::int32_t position);

// The last `count` characters, or all of them when the text is shorter.
std::string TextRight(const std::string& text, std::int32_t count);

// Without leading, trailing or both kinds of characters of code 32 or less.
std::string TrimStart(const std::string& text);
std::string TrimEnd(const std::string& text);
std::string TrimBoth(const std::string& text);

// Position of the first `c`, or -1.
std::int32_t CharPosition(const std::string& text, char c);

// Smallest position of any character of `set`, or -1.
std::int32_t FirstOfChars(const std::string& text, const std::string& set);

// Splits at the first character of `set`: `head` gets what precedes it and `text`
// keeps what follows it (the character itself is dropped). Without such a character
// `head` gets the whole text and `text` becomes empty.
void SplitAtChars(std::string& text, const std::string& set, std::string& head);

// True when the two blocks are equal over `count` bytes.
bool SameBytes(const void* a, const void* b, std::size_t count);

}  // namespace support
