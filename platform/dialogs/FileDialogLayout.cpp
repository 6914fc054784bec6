/*
 * Computes, from the font and a client size, the rectangles of every part of the file dialog,
 * along with the rows of entries and places that fit. The minimum size is built up from the widths
 * of the labels and columns, and the client size is raised to it before anything is placed. The
 * top row is laid out downward and the two bottom rows upward from the bottom edge, so any extra
 * height goes to the places and the list in between. RowAt, PlaceAt and HeadingAt turn a point
 * back into a shown row or a column for clicks.
 */
#include "platform/dialogs/FileDialogLayout.h"

#include <algorithm>

namespace os::detail {

namespace {

constexpr int kMargin = 10;
constexpr int kGap = 8;
constexpr int kFieldHeight = 22;
constexpr int kScrollBarWidth = 16;
constexpr int kUpButtonWidth = 60;
constexpr int kFrame = 2;  // the sunken frames' width
constexpr int kMinPlacesWidth = 110;
constexpr int kMaxPlacesWidth = 170;
constexpr int kMinNameColumn = 140;
constexpr int kMinRows = 4;
constexpr int kMinPlaces = 4;
// Room in a heading for its text's padding and the sort mark.
constexpr int kHeadingExtra = 24;

// Four pixels of padding around a line of text make one list or place row.
int RowHeight(const DialogFont& font) {
    return font.LineHeight() + 4;
}

// Both fields start at the same x, past the wider of the two labels.
int LabelWidth(const DialogFont& font) {
    return std::max(font.Width("File name:"), font.Width("Files of type:")) + 10;
}

// The Size column's width comes from a sample size text or the heading, whichever is wider, plus
// room for the sort mark.
int SizeColumnWidth(const DialogFont& font) {
    return std::max(font.Width("999.9 MB"), font.Width("Size")) + kHeadingExtra;
}

int ModifiedColumnWidth(const DialogFont& font) {
    return std::max(font.Width("30 May 2024"), font.Width("Modified")) + kHeadingExtra;
}

// The height of everything but the rows: the top row, the headings, the frames and
// the two rows at the bottom.
int FixedHeight(const DialogFont& font) {
    // Top row and its gap, the list's two frames, the heading (a row plus 2), the gap above the
    // bottom rows, both buttons with the gap between them, and both margins.
    return kMargin + kButtonHeight + kGap + 2 * kFrame + RowHeight(font) + 2 + kGap + 2 * kButtonHeight + kGap +
           kMargin;
}

}  // namespace

RECT FileDialogLayout::Row(int shownIndex) const {
    // shownIndex counts from the top row shown, not from the first entry.
    const int top = rows.top + shownIndex * rowHeight;
    return RECT{rows.left, top, rows.right, top + rowHeight};
}

int FileDialogLayout::RowAt(POINT p) const {
    if (!PtInRect(&rows, p)) return -1;
    const int row = (p.y - rows.top) / rowHeight;
    // A point in the partly shown strip below the last full row gives -1: with rows 20 high and
    // 205 pixels of room, 10 rows fit and y = 203 gives row 10, which is refused.
    return row < visibleRows ? row : -1;
}

RECT FileDialogLayout::PlaceRow(int shownIndex) const {
    const int top = placeRows.top + shownIndex * rowHeight;
    return RECT{placeRows.left, top, placeRows.right, top + rowHeight};
}

int FileDialogLayout::PlaceAt(POINT p) const {
    if (!PtInRect(&placeRows, p)) return -1;
    const int row = (p.y - placeRows.top) / rowHeight;
    return row < visiblePlaces ? row : -1;
}

RECT FileDialogLayout::Heading(SortColumn column) const {
    switch (column) {
    // Neighbouring headings share an edge: Name ends where Size begins, and Size ends where
    // Modified begins.
    case SortColumn::Name: return RECT{header.left, header.top, sizeLeft, header.bottom};
    case SortColumn::Size: return RECT{sizeLeft, header.top, modifiedLeft, header.bottom};
    case SortColumn::Modified: return RECT{modifiedLeft, header.top, header.right, header.bottom};
    }
    return RECT{};
}

// column is written only when true is returned.
bool FileDialogLayout::HeadingAt(POINT p, SortColumn* column) const {
    for (SortColumn c : {SortColumn::Name, SortColumn::Size, SortColumn::Modified}) {
        const RECT r = Heading(c);
        if (PtInRect(&r, p)) {
            *column = c;
            return true;
        }
    }
    return false;
}

SIZE MinimumFileDialogSize(const DialogFont& font) {
    // The list needs its two frames, a minimum Name column, the fixed Size and Modified columns
    // and the scroll bar.
    const int list = kFrame + kMinNameColumn + SizeColumnWidth(font) + ModifiedColumnWidth(font) + kScrollBarWidth + kFrame;
    const int width = kMargin + kMinPlacesWidth + kGap + list + kMargin;
    // The bottom rows need the label, a field of at least 120 pixels, two gaps and the button.
    const int bottomRows = LabelWidth(font) + 120 + 2 * kGap + kButtonWidth;
    // Enough height for the larger of the row minimums of the list and the places.
    const int rows = std::max(kMinRows, kMinPlaces) * RowHeight(font);
    return SIZE{std::max(width, kMargin + bottomRows + kMargin), FixedHeight(font) + rows};
}

SIZE DefaultFileDialogSize(const DialogFont& font) {
    const SIZE least = MinimumFileDialogSize(font);
    // Room for about sixteen rows, and for a long name beside its size and date.
    return SIZE{std::max(least.cx, 720), std::max(least.cy, FixedHeight(font) + 16 * RowHeight(font))};
}

FileDialogLayout LayOutFileDialog(const DialogFont& font, SIZE client) {
    const SIZE least = MinimumFileDialogSize(font);
    const int width = std::max(client.cx, least.cx);
    const int height = std::max(client.cy, least.cy);

    FileDialogLayout l;
    l.client = SIZE{width, height};
    l.rowHeight = RowHeight(font);
    // Centres a label's text on a field of kFieldHeight: a line height of 16 gives 3.
    const int labelDrop = (kFieldHeight - font.LineHeight()) / 2;
    // One fifth of the width within 110..170: 720 gives 144, and 1000 gives 200, which is cut to
    // 170.
    const int placesWidth = std::clamp(width / 5, kMinPlacesWidth, kMaxPlacesWidth);

    int y = kMargin;
    l.upButton = RECT{kMargin, y, kMargin + kUpButtonWidth, y + kButtonHeight};
    l.folderField = RECT{l.upButton.right + kGap, y, width - kMargin, y + kButtonHeight};
    y += kButtonHeight + kGap;

    // The two bottom rows, from the bottom edge up.
    const int cancelTop = height - kMargin - kButtonHeight;
    const int okTop = cancelTop - kGap - kButtonHeight;
    const int middleBottom = okTop - kGap;

    l.places = RECT{kMargin, y, kMargin + placesWidth, middleBottom};
    l.placeRows = RECT{l.places.left + kFrame, l.places.top + kFrame, l.places.right - kFrame, l.places.bottom - kFrame};
    // visiblePlaces and visibleRows are at least 1 even in a tiny area.
    l.visiblePlaces = std::max(1, l.placeRows.Height() / l.rowHeight);

    l.list = RECT{l.places.right + kGap, y, width - kMargin, middleBottom};
    const RECT inside{l.list.left + kFrame, l.list.top + kFrame, l.list.right - kFrame, l.list.bottom - kFrame};
    l.header = RECT{inside.left, inside.top, inside.right, inside.top + l.rowHeight + 2};
    // The scroll bar begins below the headings, which leaves them the full width.
    l.scrollBar = RECT{inside.right - kScrollBarWidth, l.header.bottom, inside.right, inside.bottom};
    l.rows = RECT{inside.left, l.header.bottom, l.scrollBar.left, inside.bottom};
    l.visibleRows = std::max(1, l.rows.Height() / l.rowHeight);
    // Size and Modified keep their widths (Modified over the scroll bar too); Name
    // takes the rest.
    l.modifiedLeft = l.rows.right - ModifiedColumnWidth(font) + kScrollBarWidth;
    l.sizeLeft = l.modifiedLeft - SizeColumnWidth(font);

    const int fieldLeft = kMargin + LabelWidth(font);
    const int buttonLeft = width - kMargin - kButtonWidth;
    l.nameLabel = POINT{kMargin, okTop + labelDrop};
    // Both fields stop two gaps short of the buttons.
    l.nameField = RECT{fieldLeft, okTop, buttonLeft - 2 * kGap, okTop + kFieldHeight};
    l.okButton = RECT{buttonLeft, okTop, buttonLeft + kButtonWidth, okTop + kButtonHeight};
    l.filterLabel = POINT{kMargin, cancelTop + labelDrop};
    l.filterField = RECT{fieldLeft, cancelTop, buttonLeft - 2 * kGap, cancelTop + kFieldHeight};
    l.cancelButton = RECT{buttonLeft, cancelTop, buttonLeft + kButtonWidth, cancelTop + kButtonHeight};
    return l;
}

}  // namespace os::detail
