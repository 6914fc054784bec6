#include "platform/dialogs/FileDialogWindow.h"

#include <algorithm>

#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/DialogPaths.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/Window.h"

namespace os::detail {

namespace {

constexpr char kCR = '\r';

POINT PointOf(Lparam lParam) {
    return POINT{LowSigned(lParam), HighSigned(lParam)};
}

bool HasWildcards(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

std::string Trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

FileDialogWindow::FileDialogWindow(FileDialogRequest request)
    : request_(std::move(request)), layout_(LayOutFileDialog(font_)) {
    if (request_.filterIndex >= 0 && request_.filterIndex < static_cast<int>(request_.filters.size())) {
        filter_ = request_.filterIndex;
    }
    name_.SetText(request_.initialName);
}

std::optional<FileDialogAnswer> FileDialogWindow::Run(Hwnd owner) {
    std::string start = request_.initialFolder;
    if (start.empty() || !IsFolder(start)) start = CurrentFolder();
    if (start[0] != '/') start = ResolvePath(CurrentFolder(), start);
    if (!Navigate(ResolvePath(start, ".")) && !Navigate(CurrentFolder())) Navigate("/");
    std::string title = request_.title;
    if (title.empty()) title = request_.save ? "Save As" : "Open";
    if (!RunModal(owner, title, layout_.client, Clicks::Double)) return std::nullopt;
    return answer_;
}

// ---- input -------------------------------------------------------------------------

Lresult FileDialogWindow::Handle(std::uint32_t message, Wparam wParam, Lparam lParam) {
    switch (message) {
    case WM_KEYDOWN: KeyDown(static_cast<std::uint8_t>(wParam), IsFirstPress(lParam)); return 0;
    case WM_CHAR: Character(static_cast<unsigned char>(wParam)); return 0;
    case WM_LBUTTONDOWN: MouseDown(PointOf(lParam), false); return 0;
    case WM_LBUTTONDBLCLK: MouseDown(PointOf(lParam), true); return 0;
    case WM_MOUSEMOVE: MouseMove(PointOf(lParam)); return 0;
    case WM_LBUTTONUP: MouseUp(PointOf(lParam)); return 0;
    case WM_CAPTURECHANGED:
        if (held_ != PushButton::None) {
            held_ = PushButton::None;
            Redraw();
        }
        return 0;
    case WM_CLOSE: End(); return 0;
    default: return DialogWindow::Handle(message, wParam, lParam);
    }
}

void FileDialogWindow::KeyDown(std::uint8_t key, bool firstPress) {
    if (key == VK_ESCAPE) {
        if (firstPress) End();
        return;
    }
    if (key == VK_TAB) {
        const int count = static_cast<int>(Part::Count);
        const int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
        Focus(static_cast<Part>((static_cast<int>(focus_) + step) % count));
        return;
    }
    if (key == VK_RETURN || (key == VK_SPACE && focus_ >= Part::Ok)) {
        if (!firstPress) return;
        switch (focus_) {
        case Part::List:
            if (selected_ >= 0) Open(selected_);
            break;
        case Part::Cancel: Push(PushButton::Cancel); break;
        case Part::Up: Push(PushButton::Up); break;
        default: Push(PushButton::Ok); break;
        }
        return;
    }
    switch (focus_) {
    case Part::List: ListKey(key); break;
    case Part::Name: NameKey(key); break;
    case Part::Filter:
        if (key == VK_UP || key == VK_LEFT) ChooseFilter(filter_ - 1);
        if (key == VK_DOWN || key == VK_RIGHT) ChooseFilter(filter_ + 1);
        break;
    default: break;
    }
}

void FileDialogWindow::ListKey(std::uint8_t key) {
    const int last = static_cast<int>(entries_.size()) - 1;
    const int page = std::max(1, layout_.visibleRows - 1);
    switch (key) {
    case VK_UP: Select(std::max(0, selected_ - 1)); break;
    case VK_DOWN: Select(std::min(last, selected_ + 1)); break;
    case VK_PRIOR: Select(std::max(0, selected_ - page)); break;
    case VK_NEXT: Select(std::min(last, std::max(0, selected_) + page)); break;
    case VK_HOME: Select(0); break;
    case VK_END: Select(last); break;
    case VK_BACK: GoUp(); break;
    default: break;
    }
}

void FileDialogWindow::NameKey(std::uint8_t key) {
    switch (key) {
    case VK_BACK:
        // Backspace in an empty name goes to the folder above.
        if (name_.Text().empty()) {
            GoUp();
        } else {
            name_.Backspace();
        }
        break;
    case VK_DELETE: name_.Delete(); break;
    case VK_LEFT: name_.Left(); break;
    case VK_RIGHT: name_.Right(); break;
    case VK_HOME: name_.Home(); break;
    case VK_END: name_.End(); break;
    default: return;
    }
    Redraw();
}

void FileDialogWindow::Character(unsigned char c) {
    if (focus_ != Part::Name) return;
    if (c == 0x16) {  // Ctrl+V
        Paste();
        return;
    }
    // Control characters (Enter, Tab, Backspace, Escape, Ctrl+letter) are keys here.
    if (c < 0x20 || c == 0x7F) return;
    const char ch = static_cast<char>(c);
    name_.Insert(std::string_view(&ch, 1));
    Redraw();
}

void FileDialogWindow::Paste() {
    if (!OpenClipboard(Window())) return;
    std::string text;
    if (IsClipboardFormatAvailable(CF_TEXT)) {
        const Hglobal block = GetClipboardData(CF_TEXT);
        if (const char* p = static_cast<const char*>(GlobalLock(block))) {
            text = p;
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    // A name is one line.
    text = text.substr(0, text.find_first_of("\r\n"));
    name_.Insert(text);
    Redraw();
}

void FileDialogWindow::MouseDown(POINT p, bool doubleClick) {
    if (const PushButton b = ButtonAt(p); b != PushButton::None) {
        held_ = b;
        heldInside_ = true;
        // Up is a tool: clicking it leaves the focus where the user is typing.
        if (b != PushButton::Up) Focus(b == PushButton::Ok ? Part::Ok : Part::Cancel);
        SetCapture(Window());
        Redraw();
        return;
    }
    if (PtInRect(&layout_.scrollBar, p)) {
        ScrollBarClick(p);
        return;
    }
    if (PtInRect(&layout_.list, p)) {
        Focus(Part::List);
        const int row = layout_.RowAt(p);
        const int index = row < 0 ? -1 : top_ + row;
        if (index < 0 || index >= static_cast<int>(entries_.size())) return;
        Select(index);
        if (doubleClick) Open(index);
        return;
    }
    if (PtInRect(&layout_.nameField, p)) {
        Focus(Part::Name);
        // The caret goes to the character boundary nearest the click.
        const int x = p.x - (layout_.nameField.left + 4);
        std::size_t best = 0;
        int bestDistance = x < 0 ? -x : x;
        for (std::size_t i = 1; i <= name_.Text().size(); ++i) {
            const int d = font_.Width(std::string_view(name_.Text()).substr(0, i)) - x;
            if ((d < 0 ? -d : d) < bestDistance) {
                bestDistance = d < 0 ? -d : d;
                best = i;
            }
        }
        name_.SetCaret(best);
        Redraw();
        return;
    }
    if (PtInRect(&layout_.filterField, p)) {
        Focus(Part::Filter);
        ChooseFilter(request_.filters.empty() ? 0 : (filter_ + 1) % static_cast<int>(request_.filters.size()));
    }
}

void FileDialogWindow::MouseMove(POINT p) {
    if (held_ == PushButton::None) return;
    const bool inside = ButtonAt(p) == held_;
    if (inside != heldInside_) {
        heldInside_ = inside;
        Redraw();
    }
}

void FileDialogWindow::MouseUp(POINT p) {
    if (held_ == PushButton::None) return;
    const PushButton released = held_;
    held_ = PushButton::None;
    ReleaseCapture();
    Redraw();
    if (ButtonAt(p) == released) Push(released);
}

void FileDialogWindow::ScrollBarClick(POINT p) {
    Focus(Part::List);
    const RECT up = layout_.ScrollUpArrow();
    const RECT down = layout_.ScrollDownArrow();
    const int page = std::max(1, layout_.visibleRows - 1);
    if (PtInRect(&up, p)) {
        ScrollTo(top_ - 1);
    } else if (PtInRect(&down, p)) {
        ScrollTo(top_ + 1);
    } else {
        // A click beside the thumb pages towards the click.
        const RECT thumb = Thumb();
        ScrollTo(p.y < thumb.top ? top_ - page : top_ + page);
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
    Redraw();
}

// ---- the list --------------------------------------------------------------------

int FileDialogWindow::MaxTop() const {
    return std::max(0, static_cast<int>(entries_.size()) - layout_.visibleRows);
}

RECT FileDialogWindow::Thumb() const {
    const RECT track = layout_.ScrollTrack();
    const int total = static_cast<int>(entries_.size());
    if (total <= layout_.visibleRows) return RECT{track.left, track.top, track.right, track.top};
    const int height = std::max(8, track.Height() * layout_.visibleRows / total);
    const int top = track.top + (track.Height() - height) * top_ / MaxTop();
    return RECT{track.left, top, track.right, top + height};
}

void FileDialogWindow::ScrollTo(int top) {
    top_ = std::clamp(top, 0, MaxTop());
    Redraw();
}

void FileDialogWindow::Select(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    selected_ = index;
    if (index < top_) top_ = index;
    if (index >= top_ + layout_.visibleRows) top_ = index - layout_.visibleRows + 1;
    // Picking a file puts its name in the name field, ready for OK.
    if (!entries_[static_cast<std::size_t>(index)].folder) name_.SetText(entries_[static_cast<std::size_t>(index)].name);
    Redraw();
}

void FileDialogWindow::Open(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    const FolderEntry entry = entries_[static_cast<std::size_t>(index)];
    if (entry.folder) {
        Navigate(ResolvePath(folder_, entry.name));
    } else {
        Accept(entry.name);
    }
}

// ---- decisions -----------------------------------------------------------------------

std::string FileDialogWindow::Patterns() const {
    if (!typedPattern_.empty()) return typedPattern_;
    if (request_.filters.empty()) return {};
    return request_.filters[static_cast<std::size_t>(filter_)].patterns;
}

bool FileDialogWindow::Navigate(const std::string& folder, const std::string& selectName) {
    std::optional<std::vector<FolderEntry>> entries = ListFolder(folder, Patterns());
    if (!entries) {
        if (Window()) Complain(folder + kCR + "This folder cannot be opened.");
        return false;
    }
    folder_ = folder;
    entries_ = std::move(*entries);
    selected_ = -1;
    top_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!selectName.empty() && entries_[i].name == selectName) {
            selected_ = static_cast<int>(i);
            top_ = std::clamp(selected_ - layout_.visibleRows / 2, 0, MaxTop());
        }
    }
    Redraw();
    return true;
}

void FileDialogWindow::GoUp() {
    if (folder_ == "/") return;
    Navigate(ParentFolder(folder_), LastStep(folder_));
}

void FileDialogWindow::ChooseFilter(int index) {
    const int count = static_cast<int>(request_.filters.size());
    if (count == 0) return;
    filter_ = std::clamp(index, 0, count - 1);
    typedPattern_.clear();
    Navigate(folder_);
}

void FileDialogWindow::Complain(const std::string& text) {
    std::string title = request_.title;
    if (title.empty()) title = request_.save ? "Save As" : "Open";
    MessageBox(Window(), text, title, MB_OK);
}

void FileDialogWindow::Accept(const std::string& typed) {
    const std::string name = Trimmed(typed);
    if (name.empty()) return;
    if (HasWildcards(name)) {
        // A pattern typed as a name lists what matches it.
        typedPattern_ = name;
        name_.SetText({});
        Navigate(folder_);
        return;
    }
    std::string path = ResolvePath(folder_, name);
    if (IsFolder(path)) {
        name_.SetText({});
        Navigate(path);
        return;
    }
    if (!request_.defaultExtension.empty() && !HasExtension(path)) {
        const std::string extended = path + "." + request_.defaultExtension;
        if (request_.save || !Exists(path)) path = extended;
    }
    const std::uint32_t flags = request_.flags;
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(ParentFolder(path))) {
        Complain(name + kCR + "The folder of this file does not exist." + kCR + "Check the path and try again.");
        return;
    }
    if ((flags & OFN_FILEMUSTEXIST) && !IsFile(path)) {
        Complain(name + kCR + "File not found." + kCR + "Check the file name and try again.");
        return;
    }
    if (path.size() + 1 > request_.bufferSize) {
        Complain(name + kCR + "The path of this file is too long.");
        return;
    }
    if (request_.save && (flags & OFN_OVERWRITEPROMPT) && Exists(path)) {
        const int answer = MessageBox(Window(), path + " already exists." + kCR + "Do you want to replace it?",
                                      request_.title.empty() ? "Save As" : request_.title, MB_YESNO | MB_DEFBUTTON2);
        if (answer != IDYES) return;
    }
    answer_ = FileDialogAnswer{path, filter_};
    End();
}

}  // namespace os::detail
