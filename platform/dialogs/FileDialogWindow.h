#pragma once
// The window of the file dialogs: what it holds and how it behaves. Decisions are in
// FileDialogWindow.cpp, keys and mouse in FileDialogInput.cpp, drawing in
// FileDialogView.cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/DialogLook.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/dialogs/FileDialogLayout.h"
#include "platform/dialogs/FileDialogRequest.h"
#include "platform/dialogs/FolderListing.h"
#include "platform/dialogs/Places.h"
#include "platform/dialogs/TextField.h"
#include "platform/dialogs/TypeAhead.h"

namespace os::detail {

class FileDialogWindow final : public DialogWindow {
public:
    explicit FileDialogWindow(FileDialogRequest request);
    // The chosen path; nullopt when cancelled or when the window could not be
    // created.
    std::optional<FileDialogAnswer> Run(Hwnd owner);

    // The client size the next file dialog opens at: the size the user last gave
    // one while the program runs, or the default.
    static SIZE OpeningSize(const DialogFont& font);
    // Forgets the size the user gave (tests start from the default).
    static void ForgetSize();

private:
    static constexpr std::uintptr_t kTypeAheadTimer = 1;

    // The parts the keyboard focus moves through with Tab, in that order.
    enum class Part { Places, List, Name, Filter, Ok, Cancel, Count };
    enum class PushButton { None, Ok, Cancel, Up };

    Lresult Handle(std::uint32_t message, Wparam wParam, Lparam lParam) override;
    void Paint(Hdc dc, const RECT& client) override;

    // ---- input (FileDialogInput.cpp) ----
    void KeyDown(std::uint8_t key, bool firstPress);
    // A key pressed with Alt; false when it means nothing here.
    bool SystemKeyDown(std::uint8_t key);
    // Ctrl+key, for the whole dialog; false when the key means nothing there.
    bool ControlKey(std::uint8_t key);
    void ListKey(std::uint8_t key);
    void NameKey(std::uint8_t key);
    void PlacesKey(std::uint8_t key);
    void Character(unsigned char c);
    void ListCharacter(const std::string& typed);
    void MouseDown(POINT p, bool doubleClick);
    void MouseMove(POINT p);
    void MouseUp(POINT p);
    void Wheel(int delta, POINT screen);
    void ScrollBarDown(POINT p);
    void NameFieldClick(POINT p);
    void Push(PushButton button);
    PushButton ButtonAt(POINT p) const;
    void Focus(Part part);
    void Paste();

    // ---- the list and the places ----
    void Select(int index);
    void ScrollTo(int top);
    void Open(int index);  // enters a folder or chooses a file
    int MaxTop() const;
    void SelectPlace(int index);
    void OpenPlace(int index);
    // The place that is the folder shown; -1 for none.
    int CurrentPlace() const;

    // ---- decisions ----
    bool Navigate(const std::string& folder, const std::string& selectName = {});
    // Shows the folder's entries again, filtered and sorted as asked now, keeping the
    // selected entry selected when it is still shown.
    void RefreshShown();
    void GoUp();
    void ShowHidden(bool show);
    void SortBy(SortColumn column);
    // Puts the focus in the name field to type a path, starting with `start`
    // (Ctrl+L: the folder shown, selected; "/" or "~" typed in the list: that).
    void EnterPath(const std::string& start, bool selectAll);
    // Tab in the name field: true when it completed something.
    bool CompleteName();
    void Accept(const std::string& typed);
    void Complain(const std::string& text);
    void ChooseFilter(int index);
    std::string Patterns() const;
    std::string Title() const;
    void Relayout(SIZE client);

    // ---- drawing (FileDialogView.cpp) ----
    void PaintPlaces(DialogPainter& p);
    void PaintHeader(DialogPainter& p);
    void PaintList(DialogPainter& p);
    void PaintTypeAhead(DialogPainter& p);
    void PaintNameField(DialogPainter& p);
    // How far the name field's text is slid left so that the caret stays in view.
    int NameScroll() const;
    void PaintChoiceField(DialogPainter& p, const RECT& r, const std::string& text, bool focused);

    FileDialogRequest request_;
    DialogFont font_;
    FileDialogLayout layout_;
    std::string home_;

    std::vector<Place> places_;
    int placeCursor_ = -1;  // the place the keyboard is on
    int placesTop_ = 0;

    std::string folder_;
    std::vector<FolderEntry> read_;     // the folder as read
    std::vector<FolderEntry> entries_;  // what is shown of it, in order
    std::int64_t readAt_ = 0;           // when it was read (seconds since 1970)
    int selected_ = -1;
    int top_ = 0;
    bool showHidden_ = false;
    SortOrder sort_;
    TypeAhead typeAhead_;

    TextField name_;
    int filter_ = 0;
    std::string typedPattern_;  // wildcards typed into the name field override the filter
    Part focus_ = Part::List;
    PushButton held_ = PushButton::None;
    bool heldInside_ = false;
    int thumbGrab_ = -1;  // while the thumb is dragged: the pointer's distance from its top
    int wheelRest_ = 0;   // a turn of the wheel not yet worth a whole row
    bool completionStalled_ = false;  // the last Tab found several names and added nothing

    std::optional<FileDialogAnswer> answer_;
};

}  // namespace os::detail
