// Keys and the mouse in the file dialogs: what each does where the focus is.
#include <algorithm>

#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/FileDialogWindow.h"
#include "platform/dialogs/ScrollBar.h"
#include "platform/dialogs/ShownText.h"
#include "platform/window/Window.h"

namespace os::detail {

namespace {

constexpr int kTextInset = 4;
// Rows a notch of the wheel scrolls.
constexpr int kWheelRows = 3;

// GetKeyState reports a key that is down with its high bit set, so a negative value means held at
// the time of the message being handled.
bool Held(std::uint8_t key) {
    return GetKeyState(key) < 0;
}

// Shift turns a caret movement into one that extends the selection in the name field.
TextField::Move MoveFor(bool shift) {
    return shift ? TextField::Move::Extend : TextField::Move::Caret;
}

}  // namespace

// ---- keys ------------------------------------------------------------------------------

void FileDialogWindow::KeyDown(std::uint8_t key, bool firstPress) {
    // Only an unbroken run of Tab presses keeps completionStalled_ set; any other key clears it
    // before anything else happens.
    if (key != VK_TAB) completionStalled_ = false;
    // Ctrl shortcuts go first; a key ControlKey turns down (for example Ctrl+A outside the name
    // field) goes on through the ordinary handling below.
    if (Held(VK_CONTROL) && ControlKey(key)) return;
    if (key == VK_ESCAPE) {
        // An auto-repeated Escape does nothing, so holding the key cannot clear the search and
        // then also close the dialog.
        if (!firstPress) return;
        // Escape first ends a search by typing, then the dialog.
        if (!typeAhead_.Typed().empty()) {
            typeAhead_.Clear();
            Redraw();
            return;
        }
        End();
        return;
    }
    if (key == VK_TAB) {
        const bool back = Held(VK_SHIFT);
        // In the name field a forward Tab first tries to complete the typed name; focus moves only
        // when CompleteName reports it did nothing.
        if (focus_ == Part::Name && !back && CompleteName()) return;
        const int count = static_cast<int>(Part::Count);
        // Adding Count - 1 steps back by one without going negative: from the first part,
        // Shift+Tab wraps to the last.
        Focus(static_cast<Part>((static_cast<int>(focus_) + (back ? count - 1 : 1)) % count));
        return;
    }
    // Space activates only the push buttons (the parts from Ok on) and the places; in the name
    // field and the list it stays a character typed.
    const bool activates = key == VK_RETURN || (key == VK_SPACE && (focus_ >= Part::Ok || focus_ == Part::Places));
    if (activates) {
        if (!firstPress) return;
        switch (focus_) {
        case Part::List:
            // Enter on a selected entry opens it; with no selection it acts as the OK button.
            if (selected_ >= 0) {
                Open(selected_);
            } else {
                Push(PushButton::Ok);
            }
            break;
        case Part::Places: OpenPlace(placeCursor_); break;
        case Part::Cancel: Push(PushButton::Cancel); break;
        // The name and filter fields and the OK button all push OK.
        default: Push(PushButton::Ok); break;
        }
        return;
    }
    switch (focus_) {
    case Part::List: ListKey(key); break;
    case Part::Name: NameKey(key); break;
    case Part::Places: PlacesKey(key); break;
    case Part::Filter:
        if (key == VK_UP || key == VK_LEFT) ChooseFilter(filter_ - 1);
        if (key == VK_DOWN || key == VK_RIGHT) ChooseFilter(filter_ + 1);
        break;
    default: break;
    }
}

// Returns true when the key was used, which stops KeyDown from handling it further.
bool FileDialogWindow::ControlKey(std::uint8_t key) {
    switch (key) {
    case 'H': ShowHidden(!showHidden_); return true;
    case 'L':
        // A path to type: the folder shown, when nothing is typed yet.
        if (name_.Text().empty()) {
            // The shown folder gets a trailing slash so typing can go straight on, for example
            // "/home/a" becomes "/home/a/"; the root stays "/" rather than "//".
            EnterPath(folder_ == "/" ? folder_ : folder_ + "/", true);
        } else {
            EnterPath(name_.Text(), true);
        }
        return true;
    case 'A':
        if (focus_ != Part::Name) return false;
        name_.SelectAll();
        Redraw();
        return true;
    default: return false;
    }
}

// Returns true for the keys it acts on: Up goes to the parent folder, Down enters the selected
// folder, Home goes to home_ when it is known.
bool FileDialogWindow::SystemKeyDown(std::uint8_t key) {
    switch (key) {
    case VK_UP: GoUp(); return true;
    case VK_DOWN:
        // Into the folder selected in the list.
        if (selected_ >= 0 && entries_[static_cast<std::size_t>(selected_)].folder) Open(selected_);
        return true;
    case VK_HOME:
        if (!home_.empty()) Navigate(home_);
        return true;
    default: return false;
    }
}

void FileDialogWindow::ListKey(std::uint8_t key) {
    const int last = static_cast<int>(entries_.size()) - 1;
    // A page step keeps one row of the old view in sight, and is at least one row: with 10 rows
    // visible it moves 9.
    const int page = std::max(1, layout_.visibleRows - 1);
    if (key == VK_BACK) {
        // Backspace takes back a letter of the search by typing, and nothing else.
        if (typeAhead_.Backspace()) {
            if (const int found = typeAhead_.Find(entries_, selected_); found >= 0) Select(found);
            Redraw();
        }
        return;
    }
    // -2 is only a starting value; each case that reaches Select sets target.
    int target = -2;
    switch (key) {
    case VK_UP: target = std::max(0, selected_ - 1); break;
    case VK_DOWN: target = std::min(last, selected_ + 1); break;
    case VK_PRIOR: target = std::max(0, selected_ - page); break;
    // With nothing selected (selected_ == -1), Page Down counts from row 0, and Up and Down both
    // land on row 0.
    case VK_NEXT: target = std::min(last, std::max(0, selected_) + page); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = last; break;
    default: return;
    }
    // Moving by key ends the search, so the next letter starts a new one.
    typeAhead_.Clear();
    Select(target);
}

void FileDialogWindow::NameKey(std::uint8_t key) {
    const TextField::Move how = MoveFor(Held(VK_SHIFT));
    switch (key) {
    // Backspace only ever edits the text: in an empty field it does nothing.
    case VK_BACK: name_.Backspace(); break;
    case VK_DELETE: name_.Delete(); break;
    case VK_LEFT: name_.Left(how); break;
    case VK_RIGHT: name_.Right(how); break;
    case VK_HOME: name_.Home(how); break;
    case VK_END: name_.End(how); break;
    default: return;
    }
    // Reached only for a key the field handled; other keys return without a redraw.
    Redraw();
}

void FileDialogWindow::PlacesKey(std::uint8_t key) {
    const int last = static_cast<int>(places_.size()) - 1;
    switch (key) {
    case VK_UP: SelectPlace(std::max(0, placeCursor_ - 1)); break;
    case VK_DOWN: SelectPlace(std::min(last, placeCursor_ + 1)); break;
    case VK_HOME: SelectPlace(0); break;
    case VK_END: SelectPlace(last); break;
    default: break;
    }
}

void FileDialogWindow::Character(unsigned char c) {
    // 0x16 is the character code Ctrl+V produces. Outside the name field EnterPath is called with
    // empty text before the paste.
    if (c == 0x16) {  // Ctrl+V: a path from the clipboard goes into the name field
        if (focus_ != Part::Name) EnterPath({}, false);
        Paste();
        return;
    }
    // Control characters (Enter, Tab, Backspace, Escape, Ctrl+letter) are keys here.
    if (c < 0x20 || c == 0x7F) return;
    const std::string typed(1, static_cast<char>(c));
    switch (focus_) {
    case Part::Name:
        name_.Insert(typed);
        Redraw();
        break;
    case Part::List: ListCharacter(typed); break;
    default:
        // "/" and "~" begin a path wherever the focus is.
        if (c == '/' || c == '~') EnterPath(typed, false);
        break;
    }
}

void FileDialogWindow::ListCharacter(const std::string& typed) {
    // While a search is running, "/" and "~" are searched for like any other letter; they start a
    // path only when no search is live.
    const bool searching = !typeAhead_.Typed().empty() && !typeAhead_.Expired(GetMessageTime());
    if (!searching && (typed == "/" || typed == "~")) {
        EnterPath(typed, false);
        return;
    }
    typeAhead_.Type(typed, GetMessageTime());
    if (const int found = typeAhead_.Find(entries_, selected_); found >= 0) Select(found);
    // The search shows in a box until the pause after the last key runs out.
    SetTimer(Window(), kTypeAheadTimer, kTypeAheadPauseMs, nullptr);
    Redraw();
}

void FileDialogWindow::Paste() {
    if (!OpenClipboard(Window())) return;
    std::string text;
    if (IsClipboardFormatAvailable(CF_TEXT)) {
        const Hglobal block = GetClipboardData(CF_TEXT);
        // The text is copied while the block is locked; the pointer is not used after
        // GlobalUnlock, and the clipboard is closed on every path once opened.
        if (const char* p = static_cast<const char*>(GlobalLock(block))) {
            text = p;
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    // A path has no line breaks: those a copy brought along are dropped.
    std::erase_if(text, [](char ch) { return ch == '\r' || ch == '\n'; });
    name_.Insert(text);
    Redraw();
}

// ---- mouse -----------------------------------------------------------------------------

void FileDialogWindow::MouseDown(POINT p, bool doubleClick) {
    // Any click ends a search by typing.
    typeAhead_.Clear();
    if (const PushButton b = ButtonAt(p); b != PushButton::None) {
        held_ = b;
        heldInside_ = true;
        // Up is a tool: clicking it leaves the focus where the user is typing.
        if (b != PushButton::Up) Focus(b == PushButton::Ok ? Part::Ok : Part::Cancel);
        // Capture keeps the button's moves and release reported even outside the window; the push
        // itself happens in MouseUp.
        SetCapture(Window());
        Redraw();
        return;
    }
    // The scroll bar and the headings lie inside the list's frame, so they are tested before the
    // list itself.
    if (PtInRect(&layout_.scrollBar, p)) {
        ScrollBarDown(p);
        return;
    }
    if (SortColumn column; layout_.HeadingAt(p, &column)) {
        SortBy(column);
        return;
    }
    if (PtInRect(&layout_.list, p)) {
        Focus(Part::List);
        const int row = layout_.RowAt(p);
        const int index = row < 0 ? -1 : top_ + row;
        // A click below the last entry focuses the list but selects nothing.
        if (index < 0 || index >= static_cast<int>(entries_.size())) return;
        Select(index);
        // A double click selects the entry first, then opens it.
        if (doubleClick) Open(index);
        return;
    }
    if (PtInRect(&layout_.places, p)) {
        Focus(Part::Places);
        const int row = layout_.PlaceAt(p);
        if (row >= 0) OpenPlace(placesTop_ + row);
        return;
    }
    if (PtInRect(&layout_.folderField, p)) {
        // A click on the folder shown acts like Ctrl+L.
        ControlKey('L');
        return;
    }
    if (PtInRect(&layout_.nameField, p)) {
        NameFieldClick(p);
        return;
    }
    if (PtInRect(&layout_.filterField, p)) {
        Focus(Part::Filter);
        // Each click steps to the next filter and wraps: with 3 filters, filter 2 goes to 0. With
        // no filters the index stays 0.
        ChooseFilter(request_.filters.empty() ? 0 : (filter_ + 1) % static_cast<int>(request_.filters.size()));
    }
}

void FileDialogWindow::NameFieldClick(POINT p) {
    // Shift extends the selection only when the name field already had the focus; a first click
    // just places the caret.
    const bool extend = Held(VK_SHIFT) && focus_ == Part::Name;
    Focus(Part::Name);
    // The caret goes to the character boundary nearest the click, measured on the
    // text as shown.
    const std::string& text = name_.Text();
    // The click's x relative to where the text starts (frame of 2 plus the inset), plus the amount
    // the text is scrolled left.
    const int x = p.x - (layout_.nameField.left + 2 + kTextInset) + NameScroll();
    std::size_t best = 0;
    int bestDistance = x < 0 ? -x : x;
    // Each prefix is measured as shown; ties keep the earlier boundary. Prefix widths 7 and 14
    // with x = 10 give distances 10, 3 and 4, so the caret goes after the first character.
    for (std::size_t i = 1; i <= text.size(); ++i) {
        const int d = font_.Width(ShownName(std::string_view(text).substr(0, i))) - x;
        if ((d < 0 ? -d : d) < bestDistance) {
            bestDistance = d < 0 ? -d : d;
            best = i;
        }
    }
    name_.SetCaret(best, MoveFor(extend));
    Redraw();
}

void FileDialogWindow::ScrollBarDown(POINT p) {
    Focus(Part::List);
    const ScrollBar bar(layout_.scrollBar, static_cast<int>(entries_.size()), layout_.visibleRows, top_);
    const int page = std::max(1, layout_.visibleRows - 1);
    switch (bar.HitTest(p)) {
    case ScrollBar::Part::UpArrow: ScrollTo(top_ - 1); break;
    case ScrollBar::Part::DownArrow: ScrollTo(top_ + 1); break;
    case ScrollBar::Part::PageUp: ScrollTo(top_ - page); break;
    case ScrollBar::Part::PageDown: ScrollTo(top_ + page); break;
    case ScrollBar::Part::Thumb:
        // The thumb follows the pointer until the button is released.
        thumbGrab_ = p.y - bar.Thumb().top;
        SetCapture(Window());
        break;
    case ScrollBar::Part::None: break;
    }
}

void FileDialogWindow::MouseMove(POINT p) {
    // thumbGrab_ is -1 except while the thumb is dragged.
    if (thumbGrab_ >= 0) {
        const ScrollBar bar(layout_.scrollBar, static_cast<int>(entries_.size()), layout_.visibleRows, top_);
        const int top = bar.TopForThumbAt(p.y - thumbGrab_);
        if (top != top_) ScrollTo(top);
        return;
    }
    if (held_ == PushButton::None) return;
    const bool inside = ButtonAt(p) == held_;
    // Redraws only when the pointer crosses the held button's edge, so the button shows pressed
    // only while the pointer is over it.
    if (inside != heldInside_) {
        heldInside_ = inside;
        Redraw();
    }
}

void FileDialogWindow::MouseUp(POINT p) {
    if (thumbGrab_ >= 0) {
        thumbGrab_ = -1;
        ReleaseCapture();
        return;
    }
    if (held_ == PushButton::None) return;
    const PushButton released = held_;
    held_ = PushButton::None;
    ReleaseCapture();
    Redraw();
    // A release away from the button that was pressed pushes nothing.
    if (ButtonAt(p) == released) Push(released);
}

void FileDialogWindow::Wheel(int delta, POINT screen) {
    POINT p = screen;
    ScreenToClient(Window(), &p);
    // A notch is a few rows; finer wheels add up until they are worth one.
    wheelRest_ += delta * kWheelRows;
    const int rows = wheelRest_ / WHEEL_DELTA;
    wheelRest_ -= rows * WHEEL_DELTA;
    if (rows == 0) return;
    // Away from the user (positive) shows the rows above.
    if (PtInRect(&layout_.places, p)) {
        // The largest first place that still fills the column; clamping keeps placesTop_ between 0
        // and it.
        const int last = std::max(0, static_cast<int>(places_.size()) - layout_.visiblePlaces);
        placesTop_ = std::clamp(placesTop_ - rows, 0, last);
        Redraw();
    } else if (PtInRect(&layout_.list, p)) {
        ScrollTo(top_ - rows);
    }
}

FileDialogWindow::PushButton FileDialogWindow::ButtonAt(POINT p) const {
    if (PtInRect(&layout_.okButton, p)) return PushButton::Ok;
    if (PtInRect(&layout_.cancelButton, p)) return PushButton::Cancel;
    if (PtInRect(&layout_.upButton, p)) return PushButton::Up;
    return PushButton::None;
}

void FileDialogWindow::Push(PushButton button) {
    switch (button) {
    case PushButton::Ok:
        // With the list focused, OK opens the entry chosen there.
        if (focus_ == Part::List && selected_ >= 0) {
            Open(selected_);
        } else {
            Accept(name_.Text());
        }
        break;
    case PushButton::Cancel: End(); break;
    case PushButton::Up: GoUp(); break;
    case PushButton::None: break;
    }
}

void FileDialogWindow::Focus(Part part) {
    focus_ = part;
    // Moving into the places with no cursor yet puts the cursor on the place that is the folder
    // shown, or on the first when no place is.
    if (part == Part::Places && placeCursor_ < 0) SelectPlace(std::max(0, CurrentPlace()));
    Redraw();
}

}  // namespace os::detail
