#pragma once
// The window of the file dialogs: what it holds and how it behaves. Input and
// decisions are in FileDialogWindow.cpp, drawing in FileDialogView.cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/DialogLook.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/dialogs/FileDialogLayout.h"
#include "platform/dialogs/FileDialogRequest.h"
#include "platform/dialogs/FolderListing.h"
#include "platform/dialogs/TextField.h"

namespace os::detail {

class FileDialogWindow final : public DialogWindow {
public:
    explicit FileDialogWindow(FileDialogRequest request);
    // The chosen path; nullopt when cancelled or when the window could not be
    // created.
    std::optional<FileDialogAnswer> Run(Hwnd owner);

private:
    // The parts the keyboard focus moves through with Tab, in that order.
    enum class Part { Name, List, Filter, Ok, Cancel, Up, Count };
    enum class PushButton { None, Ok, Cancel, Up };

    Lresult Handle(std::uint32_t message, Wparam wParam, Lparam lParam) override;
    void Paint(Hdc dc, const RECT& client) override;

    // ---- input ----
    void KeyDown(std::uint8_t key, bool firstPress);
    void ListKey(std::uint8_t key);
    void NameKey(std::uint8_t key);
    void Character(unsigned char c);
    void MouseDown(POINT p, bool doubleClick);
    void MouseMove(POINT p);
    void MouseUp(POINT p);
    void ScrollBarClick(POINT p);
    void Push(PushButton button);
    PushButton ButtonAt(POINT p) const;
    void Focus(Part part);
    void Paste();

    // ---- the list ----
    void Select(int index);
    void ScrollTo(int top);
    void Open(int index);  // enters a folder or chooses a file
    int MaxTop() const;
    // The scroll bar's thumb; empty when every entry is shown.
    RECT Thumb() const;

    // ---- decisions ----
    bool Navigate(const std::string& folder, const std::string& selectName = {});
    void GoUp();
    void Accept(const std::string& typed);
    void Complain(const std::string& text);
    void ChooseFilter(int index);
    std::string Patterns() const;

    // ---- drawing ----
    void PaintList(DialogPainter& p);
    void PaintScrollBar(DialogPainter& p);
    void PaintField(DialogPainter& p, const RECT& r, const std::string& text, bool focused, bool caret);

    FileDialogRequest request_;
    DialogFont font_;
    FileDialogLayout layout_;

    std::string folder_;
    std::vector<FolderEntry> entries_;
    int selected_ = -1;
    int top_ = 0;
    TextField name_;
    int filter_ = 0;
    std::string typedPattern_;  // wildcards typed into the name field override the filter
    Part focus_ = Part::Name;
    PushButton held_ = PushButton::None;
    bool heldInside_ = false;

    std::optional<FileDialogAnswer> answer_;
};

}  // namespace os::detail
