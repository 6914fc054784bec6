/*
 * Runs one open or save dialog as a modal window. Run picks a starting folder, gives the keyboard
 * to the name or the list, sizes the window and runs it. Handle sends keys, mouse, sizing and the
 * type-ahead timer to the input methods. Navigate reads a folder into read_, and RefreshShown
 * rebuilds entries_ from that same read whenever the filter, hidden setting or sort order changes.
 * Select, ScrollTo and Relayout keep selected_ and top_ within entries_. Accept turns typed text
 * into a checked path, stores it in answer_ and ends the loop. g_rememberedSize is shared by every
 * dialog in the process.
 */
#include "platform/dialogs/FileDialogWindow.h"

#include <algorithm>
#include <ctime>

#include "platform/dialogs/DialogPaths.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/PathCompletion.h"
#include "platform/dialogs/ShownText.h"
#include "platform/window/Window.h"

namespace os::detail {

namespace {

// Separates the lines of the messages given to MessageBox.
constexpr char kCR = '\r';

// The size the user last gave a file dialog, for as long as the program runs;
// zero until then.
SIZE g_rememberedSize{0, 0};

// Accept uses this to treat a typed name holding '*' or '?' as a pattern rather than a file.
bool HasWildcards(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

// Strips spaces only, not tabs, and returns empty for all-space input; "  a b  " gives first 2 and
// last 4, so substr(2, 3) is "a b".
std::string Trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

// font_ is declared before layout_, so it is built in time for this default-size layout; Run
// replaces the layout through Relayout.
FileDialogWindow::FileDialogWindow(FileDialogRequest request)
    : request_(std::move(request)),
      layout_(LayOutFileDialog(font_, DefaultFileDialogSize(font_))),
      home_(HomeFolder()),
      places_(ListPlaces(UsersPlaceSources())) {
    // An index outside the request's filters leaves filter_ at 0.
    if (request_.filterIndex >= 0 && request_.filterIndex < static_cast<int>(request_.filters.size())) {
        filter_ = request_.filterIndex;
    }
    name_.SetText(request_.initialName);
}

// A width of 0 means nothing has been remembered yet, since WM_SIZE never stores a minimized size.
SIZE FileDialogWindow::OpeningSize(const DialogFont& font) {
    return g_rememberedSize.cx > 0 ? g_rememberedSize : DefaultFileDialogSize(font);
}

void FileDialogWindow::ForgetSize() {
    g_rememberedSize = SIZE{0, 0};
}

// The order matters: the folder is read first, focus is set before showing, and the layout must
// match the size passed to RunModal.
std::optional<FileDialogAnswer> FileDialogWindow::Run(Hwnd owner) {
    std::string start = ExpandHome(request_.initialFolder, home_);
    if (start.empty() || !IsFolder(start)) start = CurrentFolder();
    if (start[0] != '/') start = ResolvePath(CurrentFolder(), start);
    // If the chosen folder cannot be read, it falls back to the current folder and then to the
    // root. Navigate only complains once Window() is set.
    if (!Navigate(ResolvePath(start, ".")) && !Navigate(CurrentFolder())) Navigate("/");
    // A name to confirm or change (the one proposed for saving) takes the keyboard
    // first, selected so that typing replaces it; otherwise the list does, where
    // typing finds a name.
    if (request_.save || !name_.Text().empty()) {
        focus_ = Part::Name;
        if (request_.save) name_.SelectAll();
    }
    const SIZE largest = LargestClient(owner);
    const SIZE opening = OpeningSize(font_);
    // Each side is capped separately; remembered 900x700 with a largest client of 1024x600 opens
    // at 900x600.
    const SIZE size{std::min(opening.cx, largest.cx), std::min(opening.cy, largest.cy)};
    Relayout(size);
    if (!RunModal(owner, Title(), size, Clicks::Double, Sizing::Resizable)) return std::nullopt;
    // answer_ is set only by Accept, so a dialog ended any other way returns nullopt here.
    return answer_;
}

std::string FileDialogWindow::Title() const {
    if (!request_.title.empty()) return request_.title;
    return request_.save ? "Save As" : "Open";
}

// A new row count changes the largest valid top. With 30 entries and top_ 20, growing from 10 to
// 25 visible rows clamps top_ to 5.
void FileDialogWindow::Relayout(SIZE client) {
    layout_ = LayOutFileDialog(font_, client);
    top_ = std::clamp(top_, 0, MaxTop());
    placesTop_ = std::clamp(placesTop_, 0, std::max(0, static_cast<int>(places_.size()) - layout_.visiblePlaces));
    Redraw();
}

// ---- the list and the places ---------------------------------------------------------

int FileDialogWindow::MaxTop() const {
    // With 30 entries and 10 visible rows this gives 20; it gives 0 when everything fits.
    return std::max(0, static_cast<int>(entries_.size()) - layout_.visibleRows);
}

void FileDialogWindow::ScrollTo(int top) {
    top_ = std::clamp(top, 0, MaxTop());
    Redraw();
}

// Out-of-range indexes are ignored. The list scrolls only as far as needed: with top 0, 10 rows
// and index 14, top becomes 5.
void FileDialogWindow::Select(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    selected_ = index;
    if (index < top_) top_ = index;
    if (index >= top_ + layout_.visibleRows) top_ = index - layout_.visibleRows + 1;
    // Picking a file puts its name in the name field, ready for OK.
    const FolderEntry& e = entries_[static_cast<std::size_t>(index)];
    if (!e.folder) name_.SetText(e.name);
    Redraw();
}

void FileDialogWindow::Open(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    // A copy, so the name stays valid while Navigate or Accept replace entries_.
    const FolderEntry entry = entries_[static_cast<std::size_t>(index)];
    if (entry.folder) {
        Navigate(ResolvePath(folder_, entry.name));
    } else {
        Accept(entry.name);
    }
}

// Exact string comparison with folder_; the first matching place wins.
int FileDialogWindow::CurrentPlace() const {
    for (std::size_t i = 0; i < places_.size(); ++i) {
        if (places_[i].path == folder_) return static_cast<int>(i);
    }
    return -1;
}

// Unlike Select, an out-of-range index is clamped to the ends rather than ignored.
void FileDialogWindow::SelectPlace(int index) {
    if (places_.empty()) return;
    placeCursor_ = std::clamp(index, 0, static_cast<int>(places_.size()) - 1);
    if (placeCursor_ < placesTop_) placesTop_ = placeCursor_;
    if (placeCursor_ >= placesTop_ + layout_.visiblePlaces) placesTop_ = placeCursor_ - layout_.visiblePlaces + 1;
    Redraw();
}

void FileDialogWindow::OpenPlace(int index) {
    if (index < 0 || index >= static_cast<int>(places_.size())) return;
    SelectPlace(index);
    Navigate(places_[static_cast<std::size_t>(index)].path);
}

// ---- decisions -----------------------------------------------------------------------

std::string FileDialogWindow::Patterns() const {
    // A typed pattern overrides the chosen filter. No filters gives an empty string, which
    // MatchesPatterns takes as matching everything.
    if (!typedPattern_.empty()) return typedPattern_;
    if (request_.filters.empty()) return {};
    return request_.filters[static_cast<std::size_t>(filter_)].patterns;
}

// On failure nothing changes, so the previous folder stays shown. On success the selection, scroll
// position and type-ahead all start fresh.
bool FileDialogWindow::Navigate(const std::string& folder, const std::string& selectName) {
    FolderRead read = ReadFolder(folder);
    if (read.error != 0) {
        // The system's own words say why: no permission, gone, not a folder.
        if (Window()) {
            Complain(ShownName(folder) + kCR + "This folder cannot be opened: " + ErrorText(read.error) + ".");
        }
        return false;
    }
    folder_ = folder;
    read_ = std::move(read.entries);
    readAt_ = static_cast<std::int64_t>(std::time(nullptr));
    typeAhead_.Clear();
    entries_ = ShownEntries(read_, Patterns(), showHidden_, sort_);
    selected_ = -1;
    top_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!selectName.empty() && entries_[i].name == selectName) {
            selected_ = static_cast<int>(i);
            // Centres the named entry: with 10 rows and index 25 the top is 20, then clamped to
            // MaxTop.
            top_ = std::clamp(selected_ - layout_.visibleRows / 2, 0, MaxTop());
        }
    }
    // The place cursor follows the folder only when the folder is itself a place; otherwise it
    // stays where it was.
    if (const int place = CurrentPlace(); place >= 0) placeCursor_ = place;
    Redraw();
    return true;
}

void FileDialogWindow::RefreshShown() {
    // Keeps the name, not the index, because the new filter or order can move or drop the entry.
    const std::string keep = selected_ >= 0 ? entries_[static_cast<std::size_t>(selected_)].name : std::string();
    entries_ = ShownEntries(read_, Patterns(), showHidden_, sort_);
    selected_ = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!keep.empty() && entries_[i].name == keep) selected_ = static_cast<int>(i);
    }
    // The selected entry stays in view where it went; otherwise the top stays.
    if (selected_ >= 0 && (selected_ < top_ || selected_ >= top_ + layout_.visibleRows)) {
        // This can be negative, for example selected 3 with 10 rows gives -2; ScrollTo clamps it
        // to 0.
        top_ = selected_ - layout_.visibleRows / 2;
    }
    ScrollTo(top_);
}

void FileDialogWindow::GoUp() {
    if (folder_ == "/") return;
    // Selects the folder just left, so the user can see where they came from.
    Navigate(ParentFolder(folder_), LastStep(folder_));
}

void FileDialogWindow::ShowHidden(bool show) {
    showHidden_ = show;
    RefreshShown();
}

void FileDialogWindow::SortBy(SortColumn column) {
    // The same heading again turns the order round.
    sort_ = sort_.column == column ? SortOrder{column, !sort_.descending} : SortOrder{column, false};
    RefreshShown();
}

void FileDialogWindow::EnterPath(const std::string& start, bool selectAll) {
    // Typing now goes to the name field, so the list's search is dropped.
    typeAhead_.Clear();
    name_.SetText(start);
    if (selectAll) name_.SelectAll();
    Focus(Part::Name);
}

bool FileDialogWindow::CompleteName() {
    const std::string& typed = name_.Text();
    // Completes only when the caret is at the end of a non-empty, unselected text; a false return
    // lets Tab move the focus.
    if (typed.empty() || name_.HasSelection() || name_.Caret() != typed.size()) return false;
    const Completion c = CompletePath(typed, folder_, home_, showHidden_);
    if (c.text != typed) {
        name_.SetText(c.text);
        completionStalled_ = false;
        Redraw();
        return true;
    }
    // Several names begin so and agree on nothing more: the first Tab stays (the
    // user may type on); a second one moves on, as Tab does elsewhere.
    if (c.candidates > 1 && !completionStalled_) {
        completionStalled_ = true;
        return true;
    }
    return false;
}

void FileDialogWindow::ChooseFilter(int index) {
    const int count = static_cast<int>(request_.filters.size());
    if (count == 0) return;
    filter_ = std::clamp(index, 0, count - 1);
    // The typed pattern is dropped so the chosen filter takes effect.
    typedPattern_.clear();
    RefreshShown();
}

void FileDialogWindow::Complain(const std::string& text) {
    MessageBox(Window(), text, Title(), MB_OK);
}

// The checks run in order: pattern, folder, trailing slash, default extension, existence, buffer
// length, overwrite. The first one that fails stops with a message and leaves the dialog open.
void FileDialogWindow::Accept(const std::string& typed) {
    const std::string name = Trimmed(typed);
    if (name.empty()) return;
    if (HasWildcards(name)) {
        // A pattern typed as a name lists what matches it.
        typedPattern_ = name;
        name_.SetText({});
        RefreshShown();
        return;
    }
    // A relative name is resolved in the folder shown, after '~' is expanded.
    std::string path = ResolvePath(folder_, ExpandHome(name, home_));
    if (IsFolder(path)) {
        // The name is cleared only when the folder opened, so a failed one stays there to be
        // corrected.
        if (Navigate(path)) name_.SetText({});
        return;
    }
    if (name.back() == '/') {
        Complain(ShownName(name) + kCR + "This folder does not exist." + kCR + "Check the path and try again.");
        return;
    }
    // Saving always adds the extension to a bare name. Opening adds it only when the bare path
    // does not exist: with "txt", "notes" saves as notes.txt, but an existing "notes" opens as it
    // is.
    if (!request_.defaultExtension.empty() && !HasExtension(path)) {
        const std::string extended = path + "." + request_.defaultExtension;
        if (request_.save || !Exists(path)) path = extended;
    }
    const std::uint32_t flags = request_.flags;
    const std::string shown = ShownName(name);
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(ParentFolder(path))) {
        Complain(shown + kCR + "The folder of this file does not exist." + kCR + "Check the path and try again.");
        return;
    }
    if ((flags & OFN_FILEMUSTEXIST) && !IsFile(path)) {
        Complain(shown + kCR + "File not found." + kCR + "Check the file name and try again.");
        return;
    }
    // The size includes the terminating null: a 259-character path fits a bufferSize of 260.
    if (path.size() + 1 > request_.bufferSize) {
        Complain(shown + kCR + "The path of this file is too long.");
        return;
    }
    if (request_.save && (flags & OFN_OVERWRITEPROMPT) && Exists(path)) {
        // No is the default button, so Enter does not replace the file.
        const int answer = MessageBox(Window(), ShownName(path) + " already exists." + kCR + "Do you want to replace it?",
                                      Title(), MB_YESNO | MB_DEFBUTTON2);
        if (answer != IDYES) return;
    }
    // The filter index is reported even when a typed pattern was in force.
    answer_ = FileDialogAnswer{path, filter_};
    End();
}

// ---- messages ------------------------------------------------------------------------

Lresult FileDialogWindow::Handle(std::uint32_t message, Wparam wParam, Lparam lParam) {
    // Signed halves, because positions can be negative; for the wheel they are screen coordinates.
    const POINT at{LowSigned(lParam), HighSigned(lParam)};
    switch (message) {
    case WM_KEYDOWN: KeyDown(static_cast<std::uint8_t>(wParam), IsFirstPress(lParam)); return 0;
    case WM_SYSKEYDOWN:
        // Alt keys that are not handled here go to the base window.
        if (SystemKeyDown(static_cast<std::uint8_t>(wParam))) return 0;
        break;
    case WM_CHAR: Character(static_cast<unsigned char>(wParam)); return 0;
    case WM_LBUTTONDOWN: MouseDown(at, false); return 0;
    case WM_LBUTTONDBLCLK: MouseDown(at, true); return 0;
    case WM_MOUSEMOVE: MouseMove(at); return 0;
    case WM_LBUTTONUP: MouseUp(at); return 0;
    case WM_MOUSEWHEEL: Wheel(WheelDelta(wParam), at); return 0;
    case WM_CAPTURECHANGED:
        // Losing the mouse capture drops any pressed button or thumb drag, so none stays stuck.
        if (held_ != PushButton::None || thumbGrab_ >= 0) {
            held_ = PushButton::None;
            thumbGrab_ = -1;
            Redraw();
        }
        return 0;
    case WM_SIZE:
        // A minimized size is 0x0 and is neither remembered nor laid out.
        if (wParam != SIZE_MINIMIZED) {
            const SIZE client{static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF)};
            g_rememberedSize = client;
            Relayout(client);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        // The user cannot make it smaller than the size at which every part shows.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        RECT window;
        RECT client;
        if (info != nullptr && GetWindowRect(Window(), &window) && GetClientRect(Window(), &client)) {
            const SIZE least = MinimumFileDialogSize(font_);
            // Adds the frame, that is the window size minus the client size: a 400-wide minimum
            // with a 420 window and a 404 client gives 416.
            info->ptMinTrackSize = POINT{least.cx + window.Width() - client.right, least.cy + window.Height() - client.bottom};
        }
        return 0;
    }
    case WM_TIMER:
        if (static_cast<std::uintptr_t>(wParam) == kTypeAheadTimer) {
            // Killed at once, so the timer fires only once per pause in typing.
            KillTimer(Window(), kTypeAheadTimer);
            typeAhead_.Clear();
            Redraw();
        }
        return 0;
    // Ends without setting answer_, like Cancel.
    case WM_CLOSE: End(); return 0;
    default: break;
    }
    return DialogWindow::Handle(message, wParam, lParam);
}

}  // namespace os::detail
