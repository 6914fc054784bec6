#include "platform/dialogs/FileDialogLayout.h"

#include <algorithm>

namespace os::detail {

namespace {

constexpr int kMargin = 10;
constexpr int kClientWidth = 520;
constexpr int kListHeight = 210;
constexpr int kFieldHeight = 22;
constexpr int kRowGap = 8;
constexpr int kScrollBarWidth = 16;
constexpr int kUpButtonWidth = 60;

}  // namespace

RECT FileDialogLayout::ScrollUpArrow() const {
    return RECT{scrollBar.left, scrollBar.top, scrollBar.right, scrollBar.top + kScrollBarWidth};
}

RECT FileDialogLayout::ScrollDownArrow() const {
    return RECT{scrollBar.left, scrollBar.bottom - kScrollBarWidth, scrollBar.right, scrollBar.bottom};
}

RECT FileDialogLayout::ScrollTrack() const {
    return RECT{scrollBar.left, scrollBar.top + kScrollBarWidth, scrollBar.right, scrollBar.bottom - kScrollBarWidth};
}

int FileDialogLayout::RowAt(POINT p) const {
    if (!PtInRect(&rows, p)) return -1;
    const int row = (p.y - rows.top) / rowHeight;
    return row < visibleRows ? row : -1;
}

RECT FileDialogLayout::Row(int shownIndex) const {
    const int top = rows.top + shownIndex * rowHeight;
    return RECT{rows.left, top, rows.right, top + rowHeight};
}

FileDialogLayout LayOutFileDialog(const DialogFont& font) {
    FileDialogLayout l;
    const int lineHeight = font.LineHeight();
    const int labelWidth =
        std::max({font.Width("Look in:"), font.Width("File name:"), font.Width("Files of type:")}) + 10;
    const int fieldLeft = kMargin + labelWidth;
    const int buttonLeft = kClientWidth - kMargin - kButtonWidth;
    const int labelDrop = (kFieldHeight - lineHeight) / 2;

    int y = kMargin;
    l.lookInLabel = POINT{kMargin, y + labelDrop};
    l.upButton = RECT{kClientWidth - kMargin - kUpButtonWidth, y, kClientWidth - kMargin, y + kButtonHeight};
    l.folderField = RECT{fieldLeft, y, l.upButton.left - kRowGap, y + kFieldHeight};
    y += kButtonHeight + kRowGap;

    l.list = RECT{kMargin, y, kClientWidth - kMargin, y + kListHeight};
    const RECT inside{l.list.left + 2, l.list.top + 2, l.list.right - 2, l.list.bottom - 2};
    l.scrollBar = RECT{inside.right - kScrollBarWidth, inside.top, inside.right, inside.bottom};
    l.rows = RECT{inside.left, inside.top, l.scrollBar.left, inside.bottom};
    l.rowHeight = lineHeight + 2;
    l.visibleRows = std::max(1, l.rows.Height() / l.rowHeight);
    y = l.list.bottom + kRowGap + 2;

    l.nameLabel = POINT{kMargin, y + labelDrop};
    l.nameField = RECT{fieldLeft, y, buttonLeft - 2 * kRowGap, y + kFieldHeight};
    l.okButton = RECT{buttonLeft, y, buttonLeft + kButtonWidth, y + kButtonHeight};
    y += kButtonHeight + kRowGap;

    l.filterLabel = POINT{kMargin, y + labelDrop};
    l.filterField = RECT{fieldLeft, y, buttonLeft - 2 * kRowGap, y + kFieldHeight};
    l.cancelButton = RECT{buttonLeft, y, buttonLeft + kButtonWidth, y + kButtonHeight};
    y += kButtonHeight + kMargin;

    l.client = SIZE{kClientWidth, y};
    return l;
}

}  // namespace os::detail
