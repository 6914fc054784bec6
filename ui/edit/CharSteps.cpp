#include "ui/edit/CharSteps.h"

#include "platform/gdi/Utf8.h"

namespace ui {

namespace {

std::int32_t Length(const std::string& text) { return static_cast<std::int32_t>(text.size()); }

// The byte count of the character that starts at pos (pos < length).
std::int32_t CharBytes(const std::string& text, std::int32_t pos) {
    std::size_t used = 1;
    os::detail::DecodeChar(text.data() + pos, text.size() - static_cast<std::size_t>(pos), &used);
    return used == 0 ? 1 : static_cast<std::int32_t>(used);
}

}  // namespace

std::int32_t SnapToChar(const std::string& text, std::int32_t pos) {
    if (pos <= 0) return 0;
    const std::int32_t length = Length(text);
    if (pos >= length) return length;
    // Only a lead byte can start a sequence of more than one byte, and a lead byte is
    // never inside another sequence: the character that holds pos starts at most three
    // bytes before it, so there is no need to walk from the start (a long text would
    // make every key press cost its whole length).
    for (std::int32_t q = pos - 1; q >= 0 && q >= pos - 3; --q) {
        if (q + CharBytes(text, q) > pos) return q;
    }
    return pos;
}

std::int32_t SnapToCharAfter(const std::string& text, std::int32_t pos) {
    const std::int32_t at = SnapToChar(text, pos);
    return at < pos ? NextCharPos(text, at) : at;
}

std::int32_t NextCharPos(const std::string& text, std::int32_t pos) {
    const std::int32_t at = SnapToChar(text, pos);
    if (at >= Length(text)) return Length(text);
    return at + CharBytes(text, at);
}

std::int32_t PrevCharPos(const std::string& text, std::int32_t pos) {
    const std::int32_t target = SnapToChar(text, pos);
    return target > 0 ? SnapToChar(text, target - 1) : 0;
}

std::int32_t CharCountBefore(const std::string& text, std::int32_t pos) {
    const std::int32_t end = SnapToChar(text, pos);
    std::int32_t count = 0;
    for (std::int32_t at = 0; at < end; at += CharBytes(text, at)) ++count;
    return count;
}

std::int32_t PosOfChar(const std::string& text, std::int32_t n) {
    std::int32_t at = 0;
    for (std::int32_t i = 0; i < n && at < Length(text); ++i) at += CharBytes(text, at);
    return at;
}

int SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace ui
