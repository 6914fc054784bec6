/*
 * Converts between the program's byte text and the encodings X clients exchange. ForEachChar walks
 * the bytes through DecodeChar, which reports how many bytes each character used. AppendUtf8
 * writes each character back as UTF-8, while ToLatin1 keeps characters up to 0xFF and puts '?' for
 * the rest.
 */
#include "platform/display/x11/X11Text.h"

#include "platform/gdi/Utf8.h"

namespace os::x11 {

namespace {

void AppendUtf8(std::string* out, char32_t c) {
    // One to four bytes by the size of the code point; e.g. U+00E9 gives 0xC0 | 3 = 0xC3, then
    // 0x80 | 0x29 = 0xA9.
    if (c < 0x80) {
        *out += static_cast<char>(c);
    } else if (c < 0x800) {
        *out += static_cast<char>(0xC0 | (c >> 6));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out += static_cast<char>(0xE0 | (c >> 12));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | (c >> 18));
        *out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

template <class Each>
void ForEachChar(std::string_view bytes, Each each) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        // used starts at 1, so the walk still moves on if DecodeChar leaves it unchanged.
        std::size_t used = 1;
        each(os::detail::DecodeChar(bytes.data() + i, bytes.size() - i, &used));
        i += used;
    }
}

}  // namespace

std::string ToValidUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    ForEachChar(bytes, [&](char32_t c) { AppendUtf8(&out, c); });
    return out;
}

std::string ToLatin1(std::string_view bytes) {
    std::string out;
    ForEachChar(bytes, [&](char32_t c) { out += c <= 0xFF ? static_cast<char>(c) : '?'; });
    return out;
}

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    for (char c : latin1) AppendUtf8(&out, static_cast<unsigned char>(c));
    return out;
}

}  // namespace os::x11
