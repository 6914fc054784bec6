#include "platform/dialogs/MessageBoxLayout.h"

#include <algorithm>

#include "platform/gdi/Utf8.h"

namespace os::detail {

namespace {

constexpr int kMarginX = 14;
constexpr int kMarginTop = 16;
constexpr int kTextToButtons = 18;
constexpr int kMarginBottom = 12;
constexpr int kButtonGap = 8;
constexpr int kMinimumWidth = 160;

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Breaks one word that is too wide on its own into pieces that fit.
void BreakWord(const std::string& word, int maxWidth, const DialogFont& font, std::vector<std::string>* lines,
               std::string* rest) {
    std::string piece;
    std::size_t i = 0;
    while (i < word.size()) {
        std::size_t used = 1;
        DecodeChar(word.data() + i, word.size() - i, &used);
        const std::size_t next = i + used;
        const std::string candidate = piece + word.substr(i, next - i);
        if (!piece.empty() && font.Width(candidate) > maxWidth) {
            lines->push_back(piece);
            piece = word.substr(i, next - i);
        } else {
            piece = candidate;
        }
        i = next;
    }
    *rest = piece;
}

// The end of the piece that starts at i: after its run of spaces, or just after a
// "/", whichever comes first, so that a line may end at either.
std::size_t PieceEnd(const std::string& paragraph, std::size_t i) {
    std::size_t end = paragraph.find_first_of(" /", i);
    if (end == std::string::npos) return paragraph.size();
    if (paragraph[end] == '/') return end + 1;
    end = paragraph.find_first_not_of(' ', end);
    return end == std::string::npos ? paragraph.size() : end;
}

void WrapParagraph(const std::string& paragraph, int maxWidth, const DialogFont& font, std::vector<std::string>* lines) {
    // Pieces are a word with the spaces that follow it, or a path's part up to its
    // "/", so that the text keeps its own spacing inside a line.
    std::string line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        const std::size_t end = PieceEnd(paragraph, i);
        const std::string piece = paragraph.substr(i, end - i);
        i = end;
        if (font.Width(TrimRight(line + piece)) <= maxWidth) {
            line += piece;
            continue;
        }
        if (!line.empty()) lines->push_back(TrimRight(line));
        line.clear();
        if (font.Width(TrimRight(piece)) <= maxWidth) {
            line = piece;
        } else {
            BreakWord(piece, maxWidth, font, lines, &line);
        }
    }
    lines->push_back(TrimRight(line));
}

std::vector<std::string> Paragraphs(const std::string& text) {
    std::vector<std::string> paragraphs;
    std::string paragraph;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != '\r' && text[i] != '\n') {
            paragraph += text[i];
            continue;
        }
        paragraphs.push_back(paragraph);
        paragraph.clear();
        if (!end && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return paragraphs;
}

std::vector<std::string> Wrapped(const std::string& paragraph, int maxWidth, const DialogFont& font) {
    std::vector<std::string> lines;
    WrapParagraph(paragraph, maxWidth, font, &lines);
    return lines;
}

// The byte offsets where the paragraph's characters start, and its end.
std::vector<std::size_t> CharacterStarts(const std::string& s) {
    std::vector<std::size_t> starts;
    std::size_t i = 0;
    while (i < s.size()) {
        starts.push_back(i);
        std::size_t used = 1;
        DecodeChar(s.data() + i, s.size() - i, &used);
        i += used;
    }
    starts.push_back(s.size());
    return starts;
}

constexpr char kEllipsis[] = "\xE2\x80\xA6";

// The paragraph wrapped into at most maxLines lines: as many of its characters as
// fit are kept, half from its start and half from its end, with an ellipsis between.
std::vector<std::string> Shortened(const std::string& paragraph, int maxWidth, int maxLines, const DialogFont& font) {
    const std::vector<std::size_t> starts = CharacterStarts(paragraph);
    const std::size_t count = starts.size() - 1;
    auto keeping = [&](std::size_t kept) {
        const std::size_t head = (kept + 1) / 2;
        const std::size_t tail = kept - head;
        return paragraph.substr(0, starts[head]) + kEllipsis + paragraph.substr(starts[count - tail]);
    };
    // Fewer characters never need more lines, so the most that fit is found by halving.
    std::size_t low = 0;
    std::size_t high = count;
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (static_cast<int>(Wrapped(keeping(mid), maxWidth, font).size()) <= maxLines) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return Wrapped(keeping(low), maxWidth, font);
}

}  // namespace

std::vector<std::string> WrapMessageText(const std::string& text, int maxWidth, const DialogFont& font) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : Paragraphs(text)) WrapParagraph(paragraph, maxWidth, font, &lines);
    return lines;
}

std::vector<std::string> FitMessageText(const std::string& text, int maxWidth, int maxLines, const DialogFont& font) {
    maxLines = std::max(1, maxLines);
    const std::vector<std::string> paragraphs = Paragraphs(text);
    std::vector<std::vector<std::string>> wrapped;
    std::size_t total = 0;
    for (const std::string& paragraph : paragraphs) {
        wrapped.push_back(Wrapped(paragraph, maxWidth, font));
        total += wrapped.back().size();
    }
    // Shorten the paragraph with the most lines by the lines still too many, until
    // the text fits or every paragraph is down to one line.
    while (total > static_cast<std::size_t>(maxLines)) {
        std::size_t longest = 0;
        for (std::size_t i = 1; i < wrapped.size(); ++i) {
            if (wrapped[i].size() > wrapped[longest].size()) longest = i;
        }
        const std::size_t had = wrapped[longest].size();
        if (had <= 1) break;
        const std::size_t excess = total - static_cast<std::size_t>(maxLines);
        const int target = static_cast<int>(had > excess ? had - excess : 1);
        wrapped[longest] = Shortened(paragraphs[longest], maxWidth, target, font);
        total = total - had + wrapped[longest].size();
    }
    std::vector<std::string> lines;
    for (const std::vector<std::string>& w : wrapped) lines.insert(lines.end(), w.begin(), w.end());
    if (lines.size() > static_cast<std::size_t>(maxLines)) {
        // More paragraphs than lines: keep the first and the last ones around an ellipsis.
        const std::size_t keep = static_cast<std::size_t>(maxLines) - 1;
        const std::size_t head = (keep + 1) / 2;
        std::vector<std::string> cut(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(head));
        cut.push_back(kEllipsis);
        cut.insert(cut.end(), lines.end() - static_cast<std::ptrdiff_t>(keep - head), lines.end());
        lines = std::move(cut);
    }
    return lines;
}

MessageBoxLayout LayOutMessageBox(const std::string& text, int buttonCount, SIZE room, const DialogFont& font) {
    MessageBoxLayout layout;
    // Half the room's width reads well; a text that needs more lines than the room
    // holds at that width gets the whole width before anything is cut.
    const int widest = std::max(1, room.cx - 2 * kMarginX);
    const int maxLines = (room.cy - kMarginTop - kTextToButtons - kButtonHeight - kMarginBottom) / font.LineHeight();
    int maxTextWidth = std::min(widest, std::max(200, room.cx / 2));
    if (static_cast<int>(WrapMessageText(text, maxTextWidth, font).size()) > maxLines) maxTextWidth = widest;
    layout.lines = FitMessageText(text, maxTextWidth, maxLines, font);
    int textWidth = 0;
    for (const std::string& line : layout.lines) textWidth = std::max(textWidth, font.Width(line));
    const int textHeight = static_cast<int>(layout.lines.size()) * font.LineHeight();
    const int buttonsWidth = buttonCount * kButtonWidth + std::max(0, buttonCount - 1) * kButtonGap;

    layout.client.cx = std::max({textWidth + 2 * kMarginX, buttonsWidth + 2 * kMarginX, kMinimumWidth});
    layout.client.cy = kMarginTop + textHeight + kTextToButtons + kButtonHeight + kMarginBottom;
    layout.firstLine = POINT{kMarginX, kMarginTop};
    const int top = kMarginTop + textHeight + kTextToButtons;
    int left = (layout.client.cx - buttonsWidth) / 2;
    for (int i = 0; i < buttonCount; ++i) {
        layout.buttons.push_back(RECT{left, top, left + kButtonWidth, top + kButtonHeight});
        left += kButtonWidth + kButtonGap;
    }
    return layout;
}

}  // namespace os::detail
