/*
 * Implements the 1-based text helpers on std::string: private helpers classify blank bytes and
 * turn string indices into positions, and the find, trim and split functions build on them.
 */
#include "support/Text.h"

#include <cstring>

namespace support {

namespace {

// The cast makes bytes of 128 and above count as not blank even where char is signed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// A 0-based index becomes a 1-based position and npos becomes -1: index 0 gives 1.
std::int32_t Position(std::size_t index) {
    return index == std::string::npos ? -1 : static_cast<std::int32_t>(index + 1);
}

}  // namespace

std::string DecimalText(std::int32_t value) {
    // Widened first, so that even the most negative value has its digits.
    return std::to_string(static_cast<std::int64_t>(value));
}

std::string HexText(std::uint32_t value, std::int32_t width) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    // A do-while so that 0 still yields "0"; digits are prepended from the lowest nibble, so
    // HexText(0x1F, 4) gives "1F", then "001F".
    do {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (width > 0 && digits.size() < static_cast<std::size_t>(width)) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return digits;
}

std::string TextFrom(const std::string& text, std::int32_t position) {
    // For "abcdef", position 3 starts at index 2 and gives "cdef"; past the end gives empty text.
    const std::size_t start = position <= 1 ? 0 : static_cast<std::size_t>(position) - 1;
    return start >= text.size() ? std::string() : text.substr(start);
}

std::string TextRight(const std::string& text, std::int32_t count) {
    if (count <= 0) return {};
    const auto n = static_cast<std::size_t>(count);
    return n >= text.size() ? text : text.substr(text.size() - n);
}

std::string TrimStart(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    return text.substr(start);
}

std::string TrimEnd(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) --end;
    return text.substr(0, end);
}

std::string TrimBoth(const std::string& text) { return TrimStart(TrimEnd(text)); }

std::int32_t CharPosition(const std::string& text, char c) { return Position(text.find(c)); }

std::int32_t FirstOfChars(const std::string& text, const std::string& set) {
    return Position(text.find_first_of(set));
}

void SplitAtChars(std::string& text, const std::string& set, std::string& head) {
    const std::int32_t p = FirstOfChars(text, set);
    // p is 1-based, so head takes p - 1 bytes and erasing p bytes also drops the separator:
    // "key=val" with "=" gives p 4, head "key", text "val".
    if (p > 0) {
        head = text.substr(0, static_cast<std::size_t>(p) - 1);
        text.erase(0, static_cast<std::size_t>(p));
    } else {
        head = std::move(text);
        text.clear();
    }
}

bool SameBytes(const void* a, const void* b, std::size_t count) {
    // A zero count returns before memcmp, which must not get null pointers even for zero bytes.
    return count == 0 || std::memcmp(a, b, count) == 0;
}

}  // namespace support
