/*
 * Turns name bytes into showable UTF-8 and shortens shown text to a pixel width. ShownName walks
 * the bytes with DecodeChar, copying each decoded sequence and replacing each lone byte at or
 * above 0x80. FitMiddle works on that valid text; Boundaries gives it the character starts, so
 * every cut falls between characters while it searches for the longest cut that fits.
 */
#include "platform/dialogs/ShownText.h"

#include <vector>

#include "platform/gdi/Utf8.h"

namespace os::detail {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";
constexpr char kEllipsis[] = "\xE2\x80\xA6";

// Where each character of valid UTF-8 text begins, and the end.
std::vector<std::size_t> Boundaries(const std::string& text) {
    std::vector<std::size_t> at;
    std::size_t i = 0;
    while (i < text.size()) {
        at.push_back(i);
        std::size_t used = 1;
        DecodeChar(text.data() + i, text.size() - i, &used);
        i += used;
    }
    // The closing entry makes at one longer than the character count, so at[count] marks the end
    // and a cut that keeps no tail characters is still expressible.
    at.push_back(text.size());
    return at;
}

}  // namespace

std::string ShownName(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t used = 1;
        DecodeChar(bytes.data() + i, bytes.size() - i, &used);
        // A one-byte step over a byte below 0x80 is plain ASCII and is copied as it is.
        if (used == 1 && static_cast<unsigned char>(bytes[i]) >= 0x80) {
            shown += kReplacement;
        } else {
            shown.append(bytes.substr(i, used));
        }
        i += used;
    }
    return shown;
}

std::string FitMiddle(const std::string& shown, int width, const DialogFont& font) {
    if (font.Width(shown) <= width) return shown;
    const std::vector<std::size_t> at = Boundaries(shown);
    const int count = static_cast<int>(at.size()) - 1;
    // The text with k characters kept: the first half one longer.
    auto cut = [&](int k) {
        // For example, k = 5 keeps head 3 and tail 2, giving "abc" + ellipsis + "yz".
        const int head = (k + 1) / 2;
        const int tail = k / 2;
        return shown.substr(0, at[static_cast<std::size_t>(head)]) + kEllipsis +
               shown.substr(at[static_cast<std::size_t>(count - tail)]);
    };
    // The widest cut that fits: its width only grows with k.
    int lo = 2;
    // lo = 2 keeps one character on each side, and hi = count - 1 drops at least one character,
    // since the full text already failed to fit; fewer than three characters leaves just the
    // ellipsis.
    int hi = count - 1;
    if (hi < lo || font.Width(cut(lo)) > width) return kEllipsis;
    while (lo < hi) {
        // Rounding mid up means that setting lo = mid always makes progress, so the loop ends with
        // lo at the largest k that fits.
        const int mid = (lo + hi + 1) / 2;
        if (font.Width(cut(mid)) <= width) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return cut(lo);
}

}  // namespace os::detail
