// Drawing of the file dialogs: the folder shown, the places, the entry list with its
// headings and scroll bar, the search typed into the list, the name and filter
// fields and the push buttons.
#include <algorithm>

#include "platform/base/SysColors.h"
#include "platform/dialogs/EntryDetails.h"
#include "platform/dialogs/FileDialogWindow.h"
#include "platform/dialogs/ScrollBar.h"
#include "platform/dialogs/ShownText.h"

namespace os::detail {

namespace {

// Equal to the inset the input code uses for clicks in the name field, so a click maps onto the
// characters as drawn here.
constexpr int kTextInset = 4;
// Room for the 13-pixel-wide icons drawn at row.left + 3.
constexpr int kIconWidth = 14;
constexpr int kCellInset = 6;

// A folder: a tab on top of a box; a file: a page with a border.
void Icon(DialogPainter& p, const RECT& row, bool folder) {
    const int left = row.left + 3;
    // Icons are 11 pixels tall, centred in the row.
    const int top = row.top + (row.Height() - 11) / 2;
    if (folder) {
        p.Fill(RECT{left, top, left + 6, top + 2}, COLOR_BTNSHADOW);
        p.Fill(RECT{left, top + 2, left + 13, top + 11}, COLOR_BTNSHADOW);
        // The inner fill is one pixel smaller on each side, which leaves a one-pixel outline of
        // the shadow colour.
        p.Fill(RECT{left + 1, top + 3, left + 12, top + 10}, COLOR_INFOBK);
    } else {
        p.Fill(RECT{left + 2, top, left + 11, top + 11}, COLOR_BTNSHADOW);
        p.Fill(RECT{left + 3, top + 1, left + 10, top + 10}, COLOR_WINDOW);
    }
}

// The places' own marks: a house for Home, a screen for the desktop, a drive for the
// root; folders look like folders.
void PlaceIcon(DialogPainter& p, const RECT& row, PlaceKind kind) {
    const int left = row.left + 3;
    const int top = row.top + (row.Height() - 11) / 2;
    switch (kind) {
    case PlaceKind::Home:
        // The roof: row i spans 2i + 1 pixels centred on left + 6, giving widths 1, 3, 5, 7 and 9.
        for (int i = 0; i < 5; ++i) p.Fill(RECT{left + 6 - i, top + i, left + 7 + i, top + i + 1}, COLOR_BTNSHADOW);
        p.Fill(RECT{left + 2, top + 5, left + 11, top + 11}, COLOR_BTNSHADOW);
        p.Fill(RECT{left + 5, top + 7, left + 8, top + 11}, COLOR_INFOBK);
        break;
    case PlaceKind::Desktop:
        p.Fill(RECT{left, top, left + 13, top + 9}, COLOR_BTNSHADOW);
        p.Fill(RECT{left + 1, top + 1, left + 12, top + 8}, COLOR_HIGHLIGHT);
        p.Fill(RECT{left + 4, top + 9, left + 9, top + 11}, COLOR_BTNSHADOW);
        break;
    case PlaceKind::Root:
        p.Fill(RECT{left, top + 3, left + 13, top + 10}, COLOR_BTNSHADOW);
        p.Fill(RECT{left + 1, top + 4, left + 12, top + 9}, COLOR_3DLIGHT);
        p.Fill(RECT{left + 9, top + 6, left + 11, top + 8}, COLOR_WINDOWTEXT);
        break;
    default: Icon(p, row, true); break;
    }
}

// A small triangle in r pointing up (or down), as the sort mark and the filter's arrow.
void Triangle(DialogPainter& p, int cx, int cy, bool up, int sysColor) {
    for (int i = 0; i < 4; ++i) {
        // Four rows of widths 1, 3, 5 and 7; pointing up, the tip is at cy - 2 and the base at cy
        // + 1, and pointing down they swap.
        const int y = up ? cy - 2 + i : cy + 1 - i;
        p.Fill(RECT{cx - i, y, cx + i + 1, y + 1}, sysColor);
    }
}

}  // namespace

void FileDialogWindow::Paint(Hdc dc, const RECT& client) {
    DialogPainter p(dc, font_);
    // The whole client is filled first; every part is then drawn over it.
    p.Fill(client, COLOR_BTNFACE);

    ButtonLook up;
    // Up looks pressed only while it is held and the pointer is still over it.
    up.state = held_ == PushButton::Up && heldInside_ ? ButtonState::Pressed : ButtonState::Normal;
    p.Button(layout_.upButton, "Up", up);
    const RECT folderInside = p.SunkenField(layout_.folderField, COLOR_WINDOW);
    const std::string folder = FitMiddle(ShownName(folder_), folderInside.Width() - 2 * kTextInset, font_);
    p.Text(folderInside.left + kTextInset, folderInside.top + (folderInside.Height() - font_.LineHeight()) / 2, folder,
           COLOR_WINDOWTEXT, &folderInside);

    PaintPlaces(p);
    PaintList(p);
    // The headings are drawn after the list, whose sunken field covers the heading area, and the
    // search box last so that it lies over the rows.
    PaintHeader(p);
    PaintTypeAhead(p);

    p.Text(layout_.nameLabel.x, layout_.nameLabel.y, "File name:", COLOR_BTNTEXT);
    PaintNameField(p);
    p.Text(layout_.filterLabel.x, layout_.filterLabel.y, "Files of type:", COLOR_BTNTEXT);
    // A pattern typed by the user is shown in place of any filter; with no filters the field reads
    // "All files".
    const std::string filter =
        !typedPattern_.empty() ? typedPattern_
        : request_.filters.empty() ? std::string("All files")
                                   : request_.filters[static_cast<std::size_t>(filter_)].description;
    PaintChoiceField(p, layout_.filterField, filter, focus_ == Part::Filter);

    // The focused push button is the default one; otherwise OK is.
    const bool buttonFocused = focus_ == Part::Ok || focus_ == Part::Cancel;
    auto look = [&](PushButton b, Part part) {
        ButtonLook l;
        l.state = held_ == b && heldInside_ ? ButtonState::Pressed : ButtonState::Normal;
        l.focused = focus_ == part;
        // A focused push button becomes the default; otherwise OK is the default.
        l.isDefault = buttonFocused ? focus_ == part : b == PushButton::Ok;
        return l;
    };
    p.Button(layout_.okButton, request_.save ? "Save" : "Open", look(PushButton::Ok, Part::Ok));
    p.Button(layout_.cancelButton, "Cancel", look(PushButton::Cancel, Part::Cancel));
}

void FileDialogWindow::PaintPlaces(DialogPainter& p) {
    p.SunkenField(layout_.places, COLOR_WINDOW);
    const bool focused = focus_ == Part::Places;
    // CurrentPlace may give -1, which matches no index, and then no place is marked.
    const int current = CurrentPlace();
    for (int row = 0; row < layout_.visiblePlaces; ++row) {
        const int index = placesTop_ + row;
        if (index >= static_cast<int>(places_.size())) break;
        const Place& place = places_[static_cast<std::size_t>(index)];
        const RECT r = layout_.PlaceRow(row);
        // The place that is the folder shown stands out; blue while the column has
        // the keyboard, grey otherwise.
        const bool marked = index == current;
        if (marked) p.Fill(r, focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        PlaceIcon(p, r, place.kind);
        const RECT text{r.left + kIconWidth + 6, r.top, r.right - 2, r.bottom};
        const std::string label = FitMiddle(ShownName(place.label), text.Width(), font_);
        p.Text(text.left, r.top + 2, label, marked && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT, &text);
        // The keyboard cursor (placeCursor_) is framed separately and can sit on a place other
        // than the marked one.
        if (focused && index == placeCursor_) p.FocusFrame(r);
    }
}

void FileDialogWindow::PaintHeader(DialogPainter& p) {
    const struct {
        SortColumn column;
        const char* title;
        bool right;  // sizes line up on the right
    } headings[] = {{SortColumn::Name, "Name", false}, {SortColumn::Size, "Size", true}, {SortColumn::Modified, "Modified", false}};
    for (const auto& h : headings) {
        const RECT r = layout_.Heading(h.column);
        p.Button(r, "", ButtonLook{});
        const int width = font_.Width(h.title);
        const bool sorted = sort_.column == h.column;
        // The sort mark sits at the heading's right end (Size: at its left, so that
        // the title still lines up with the sizes).
        const int x = h.right ? r.right - kCellInset - width : r.left + kCellInset;
        const RECT clip{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
        p.Text(x, r.top + (r.Height() - font_.LineHeight()) / 2, h.title, COLOR_BTNTEXT, &clip);
        if (sorted) {
            const int cx = h.right ? r.left + 10 : r.right - 12;
            // The mark points up for an ascending sort.
            Triangle(p, cx, (r.top + r.bottom) / 2, !sort_.descending, COLOR_BTNSHADOW);
        }
    }
}

void FileDialogWindow::PaintList(DialogPainter& p) {
    p.SunkenField(layout_.list, COLOR_WINDOW);
    const bool focused = focus_ == Part::List;
    for (int row = 0; row < layout_.visibleRows; ++row) {
        const int index = top_ + row;
        if (index >= static_cast<int>(entries_.size())) break;
        const FolderEntry& e = entries_[static_cast<std::size_t>(index)];
        const RECT r = layout_.Row(row);
        const bool selected = index == selected_;
        // The selection's fill starts past the icon, leaving the icon on the field colour.
        if (selected) p.Fill(RECT{r.left + kIconWidth + 4, r.top, r.right, r.bottom}, focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        const int text = selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
        const int y = r.top + (r.Height() - font_.LineHeight()) / 2;
        Icon(p, r, e.folder);

        const RECT name{r.left + kIconWidth + 6, r.top, layout_.sizeLeft - kCellInset, r.bottom};
        p.Text(name.left, y, FitMiddle(ShownName(e.name), name.Width(), font_), text, &name);
        // Folders show no size.
        if (!e.folder) {
            const std::string size = SizeText(e.size);
            const RECT cell{layout_.sizeLeft, r.top, layout_.modifiedLeft - kCellInset, r.bottom};
            p.Text(cell.right - font_.Width(size), y, size, text, &cell);
        }
        const RECT modified{layout_.modifiedLeft + kCellInset, r.top, r.right, r.bottom};
        // Dates are compared with readAt_, not with the clock at each paint.
        p.Text(modified.left, y, ModifiedText(e.modified, readAt_), text, &modified);
        if (selected && focused) p.FocusFrame(RECT{r.left + kIconWidth + 4, r.top, r.right, r.bottom});
    }
    // A focused list with nothing selected frames the first row's place.
    if (focused && selected_ < 0) p.FocusFrame(layout_.Row(0));
    ScrollBar(layout_.scrollBar, static_cast<int>(entries_.size()), layout_.visibleRows, top_).Paint(p);
}

void FileDialogWindow::PaintTypeAhead(DialogPainter& p) {
    if (typeAhead_.Typed().empty()) return;
    const std::string shown = ShownName(typeAhead_.Typed());
    // The box grows with the search, is never below 80 pixels, and never wider than the rows minus
    // 8.
    const int width = std::min(layout_.rows.Width() - 8, std::max(80, font_.Width(shown) + 2 * kTextInset + 6));
    const int height = font_.LineHeight() + 8;
    // It sits 4 pixels in from the rows' bottom right corner.
    const RECT box{layout_.rows.right - 4 - width, layout_.rows.bottom - 4 - height, layout_.rows.right - 4,
                   layout_.rows.bottom - 4};
    // A search that finds nothing shows its text greyed.
    const bool found = typeAhead_.Find(entries_, selected_) >= 0;
    const RECT inside = p.SunkenField(box, COLOR_INFOBK);
    p.Text(inside.left + kTextInset, inside.top + (inside.Height() - font_.LineHeight()) / 2,
           FitMiddle(shown, inside.Width() - 2 * kTextInset, font_), found ? COLOR_INFOTEXT : COLOR_GRAYTEXT, &inside);
}

int FileDialogWindow::NameScroll() const {
    const std::string& text = name_.Text();
    // The caret's x in the text as shown, measured on the prefix before it.
    const int caretX = font_.Width(ShownName(std::string_view(text).substr(0, name_.Caret())));
    const int room = layout_.nameField.Width() - 4 - 2 * kTextInset;
    // The text is shifted left just far enough to keep the caret inside: with room for 200 pixels
    // and the caret at 260, it scrolls 60. The 4 is the field's two 2-pixel frames.
    return std::max(0, caretX - room);
}

void FileDialogWindow::PaintNameField(DialogPainter& p) {
    const RECT inside = p.SunkenField(layout_.nameField, COLOR_WINDOW);
    const bool focused = focus_ == Part::Name;
    const std::string& text = name_.Text();
    const int y = inside.top + (inside.Height() - font_.LineHeight()) / 2;
    // Drawing and NameFieldClick both take NameScroll, so clicks and the drawn text stay aligned.
    const int x = inside.left + kTextInset - NameScroll();
    p.Text(x, y, ShownName(text), COLOR_WINDOWTEXT, &inside);
    if (!focused) return;
    auto xAt = [&](std::size_t offset) { return x + font_.Width(ShownName(std::string_view(text).substr(0, offset))); };
    if (name_.HasSelection()) {
        // The selected part again, white on blue.
        RECT mark{xAt(name_.SelectionStart()), y, xAt(name_.SelectionEnd()), y + font_.LineHeight()};
        IntersectRect(&mark, &mark, &inside);
        p.Fill(mark, COLOR_HIGHLIGHT);
        // The whole text is drawn again, clipped to the highlight, so only the selected characters
        // change colour.
        p.Text(x, y, ShownName(text), COLOR_HIGHLIGHTTEXT, &mark);
    }
    const int caret = xAt(name_.Caret());
    // The caret is a 1-pixel bar the height of a line, drawn only while the field has the focus.
    p.Fill(RECT{caret, y, caret + 1, y + font_.LineHeight()}, COLOR_WINDOWTEXT);
}

void FileDialogWindow::PaintChoiceField(DialogPainter& p, const RECT& r, const std::string& text, bool focused) {
    const RECT inside = p.SunkenField(r, COLOR_WINDOW);
    // An arrow box at the right end says that the field offers a choice.
    const RECT arrow{inside.right - 16, inside.top, inside.right, inside.bottom};
    p.Button(arrow, "", ButtonLook{});
    Triangle(p, (arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2, false, COLOR_BTNTEXT);
    const RECT area{inside.left, inside.top, arrow.left, inside.bottom};
    const int y = inside.top + (inside.Height() - font_.LineHeight()) / 2;
    if (focused) {
        const RECT mark{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
        p.Fill(mark, COLOR_HIGHLIGHT);
        p.FocusFrame(mark);
    }
    const std::string shown = FitMiddle(ShownName(text), area.Width() - 2 * kTextInset, font_);
    p.Text(area.left + kTextInset, y, shown, focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT, &area);
}

}  // namespace os::detail
