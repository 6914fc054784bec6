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

void WrapParagraph(const std::string& paragraph, int maxWidth, const DialogFont& font, std::vector<std::string>* lines) {
    // Pieces are a word with the spaces that follow it, so that the text keeps its
    // own spacing inside a line.
    std::string line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t end = paragraph.find(' ', i);
        end = end == std::string::npos ? paragraph.size() : paragraph.find_first_not_of(' ', end);
        if (end == std::string::npos) end = paragraph.size();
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

}  // namespace

std::vector<std::string> WrapMessageText(const std::string& text, int maxWidth, const DialogFont& font) {
    std::vector<std::string> lines;
    std::string paragraph;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != '\r' && text[i] != '\n') {
            paragraph += text[i];
            continue;
        }
        WrapParagraph(paragraph, maxWidth, font, &lines);
        paragraph.clear();
        if (!end && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return lines;
}

MessageBoxLayout LayOutMessageBox(const std::string& text, int buttonCount, int screenWidth, const DialogFont& font) {
    MessageBoxLayout layout;
    const int maxTextWidth = std::max(200, screenWidth / 2);
    layout.lines = WrapMessageText(text, maxTextWidth, font);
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
