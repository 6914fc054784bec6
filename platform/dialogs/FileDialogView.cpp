// Drawing of the file dialogs: labels, the folder shown, the entry list with its
// scroll bar, the name and filter fields and the push buttons.
#include <algorithm>

#include "platform/base/SysColors.h"
#include "platform/dialogs/FileDialogWindow.h"

namespace os::detail {

namespace {

constexpr int kTextInset = 4;
constexpr int kIconWidth = 14;

// A small triangle pointing up or down, centred in r.
void Arrow(DialogPainter& p, const RECT& r, bool up) {
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        const int y = up ? cy - 2 + i : cy + 1 - i;
        p.Fill(RECT{cx - i, y, cx + i + 1, y + 1}, COLOR_BTNTEXT);
    }
}

// A folder: a tab on top of a box; a file: a page with a border.
void Icon(DialogPainter& p, const RECT& row, bool folder) {
    const int left = row.left + 3;
    const int top = row.top + (row.Height() - 11) / 2;
    if (folder) {
        p.Fill(RECT{left, top, left + 6, top + 2}, COLOR_BTNSHADOW);
        p.Fill(RECT{left, top + 2, left + 13, top + 11}, COLOR_BTNSHADOW);
        p.Fill(RECT{left + 1, top + 3, left + 12, top + 10}, COLOR_INFOBK);
    } else {
        p.Fill(RECT{left + 2, top, left + 11, top + 11}, COLOR_BTNSHADOW);
        p.Fill(RECT{left + 3, top + 1, left + 10, top + 10}, COLOR_WINDOW);
    }
}

// The end of a text that fits in `width`, with "..." in front when it had to be cut.
std::string TailThatFits(const std::string& text, int width, const DialogFont& font) {
    if (font.Width(text) <= width) return text;
    for (std::size_t from = 1; from < text.size(); ++from) {
        if ((static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) continue;
        std::string cut = "..." + text.substr(from);
        if (font.Width(cut) <= width) return cut;
    }
    return "...";
}

}  // namespace

void FileDialogWindow::Paint(Hdc dc, const RECT& client) {
    DialogPainter p(dc, font_);
    p.Fill(client, COLOR_BTNFACE);
    p.Text(layout_.lookInLabel.x, layout_.lookInLabel.y, "Look in:", COLOR_BTNTEXT);
    p.Text(layout_.nameLabel.x, layout_.nameLabel.y, "File name:", COLOR_BTNTEXT);
    p.Text(layout_.filterLabel.x, layout_.filterLabel.y, "Files of type:", COLOR_BTNTEXT);

    const RECT folderInside = p.SunkenField(layout_.folderField, COLOR_WINDOW);
    const std::string shown = TailThatFits(folder_, folderInside.Width() - 2 * kTextInset, font_);
    p.Text(folderInside.left + kTextInset, folderInside.top + (folderInside.Height() - font_.LineHeight()) / 2, shown,
           COLOR_WINDOWTEXT, &folderInside);

    PaintList(p);
    PaintField(p, layout_.nameField, name_.Text(), focus_ == Part::Name, true);

    const std::string filter =
        !typedPattern_.empty() ? typedPattern_
        : request_.filters.empty() ? std::string("All files")
                                   : request_.filters[static_cast<std::size_t>(filter_)].description;
    PaintField(p, layout_.filterField, filter, focus_ == Part::Filter, false);

    // The focused push button is the default one; otherwise OK is.
    const bool buttonFocused = focus_ == Part::Ok || focus_ == Part::Cancel || focus_ == Part::Up;
    auto look = [&](PushButton b, Part part) {
        ButtonLook l;
        l.state = held_ == b && heldInside_ ? ButtonState::Pressed : ButtonState::Normal;
        l.focused = focus_ == part;
        l.isDefault = buttonFocused ? focus_ == part : b == PushButton::Ok;
        return l;
    };
    p.Button(layout_.okButton, request_.save ? "Save" : "Open", look(PushButton::Ok, Part::Ok));
    p.Button(layout_.cancelButton, "Cancel", look(PushButton::Cancel, Part::Cancel));
    p.Button(layout_.upButton, "Up", look(PushButton::Up, Part::Up));
}

void FileDialogWindow::PaintField(DialogPainter& p, const RECT& r, const std::string& text, bool focused, bool caret) {
    const RECT inside = p.SunkenField(r, COLOR_WINDOW);
    const int y = inside.top + (inside.Height() - font_.LineHeight()) / 2;
    if (!caret) {
        // A choice field: its text highlighted while it has the focus.
        if (focused) {
            const RECT mark{inside.left + 1, inside.top + 1, inside.right - 1, inside.bottom - 1};
            p.Fill(mark, COLOR_HIGHLIGHT);
            p.FocusFrame(mark);
        }
        p.Text(inside.left + kTextInset, y, text, focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT, &inside);
        return;
    }
    // Text longer than the field slides left so that the caret stays in view.
    const int caretX = font_.Width(std::string_view(text).substr(0, name_.Caret()));
    const int room = inside.Width() - 2 * kTextInset;
    const int shift = std::max(0, caretX - room);
    p.Text(inside.left + kTextInset - shift, y, text, COLOR_WINDOWTEXT, &inside);
    if (focused) {
        const int x = inside.left + kTextInset - shift + caretX;
        p.Fill(RECT{x, y, x + 1, y + font_.LineHeight()}, COLOR_WINDOWTEXT);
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
        if (selected) p.Fill(RECT{r.left + kIconWidth + 4, r.top, r.right, r.bottom}, COLOR_HIGHLIGHT);
        Icon(p, r, e.folder);
        const RECT textArea{r.left + kIconWidth + 4, r.top, r.right, r.bottom};
        p.Text(textArea.left + 2, r.top + 1, e.name, selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT, &textArea);
        if (selected && focused) p.FocusFrame(textArea);
    }
    if (focused && selected_ < 0) p.FocusFrame(layout_.Row(0));
    PaintScrollBar(p);
}

void FileDialogWindow::PaintScrollBar(DialogPainter& p) {
    p.Fill(layout_.scrollBar, COLOR_3DLIGHT);
    const RECT up = layout_.ScrollUpArrow();
    const RECT down = layout_.ScrollDownArrow();
    p.Button(up, "", ButtonLook{});
    p.Button(down, "", ButtonLook{});
    Arrow(p, up, true);
    Arrow(p, down, false);
    const RECT thumb = Thumb();
    if (!thumb.IsEmpty()) p.Button(thumb, "", ButtonLook{});
}

}  // namespace os::detail
