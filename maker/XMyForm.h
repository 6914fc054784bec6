#pragma once
// The main form of sarvelo: three rows (old file, new file, patch file), each an edit
// with a Browse button; "Create Patch Pattern", the "Compact patch" check box and
// Cancel at the bottom; a gauge that takes the middle of the bottom row while a patch
// is being made.
#include <string>

#include "ui/controls/XButton.h"
#include "ui/controls/XCheckBox.h"
#include "ui/controls/XGaugePercents.h"
#include "ui/core/HandlerChain.h"
#include "ui/core/XForm.h"

namespace ui {
class XButton;
class XCheckBox;
class XEdit;
class XGaugePercents;
class XLabel;
class XPanel;
}  // namespace ui

namespace maker {

class XMyForm : public ui::XForm {
public:
    void Create(ui::XClass* owner) override;
    // Answers the window's least size (WM_GETMINMAXINFO), also before the message loop
    // runs, when the window is first shown; the rest goes to the form.
    os::Lresult WindowProc(os::WindowMessage& message) override;

    void BrowseClick(ui::XObject* sender);
    void FileNameChanged(ui::XObject* sender);
    void CreatePatchClick(ui::XObject* sender);
    void CancelClick(ui::XObject* sender);
    // The form's own messages, after the application's handlers: Enter in a path's
    // edit, files dropped on the form.
    void OwnMessage(ui::XWindow* sender, os::WindowMessage& message, os::Lresult& result, bool& handled);

    // The least client size at which every row and button still shows.
    ui::Size MinimumClientSize();

    ui::XLabel* OldFileLabel = nullptr;
    ui::XLabel* NewFileLabel = nullptr;
    ui::XLabel* PatchFileLabel = nullptr;
    ui::XPanel* OldFilePanel = nullptr;
    ui::XPanel* NewFilePanel = nullptr;
    ui::XPanel* PatchFilePanel = nullptr;
    ui::XPanel* ButtonPanel = nullptr;
    ui::XPanel* GaugePanel = nullptr;
    ui::XButton* OldBrowseButton = nullptr;
    ui::XButton* NewBrowseButton = nullptr;
    ui::XButton* PatchBrowseButton = nullptr;
    ui::XButton* CreateButton = nullptr;
    ui::XButton* CancelButton = nullptr;
    ui::XEdit* OldFileEdit = nullptr;
    ui::XEdit* NewFileEdit = nullptr;
    ui::XEdit* PatchFileEdit = nullptr;
    ui::XGaugePercents* Gauge = nullptr;
    ui::XCheckBox* SlowCheck = nullptr;
    // Checked: the patch is made in the compact format, which only the project's own
    // patcher applies. Unchecked at start.
    ui::XCheckBox* CompactCheck = nullptr;
    bool Cancelled = false;
    bool Running = false;
    bool SlowWorking = false;
    // A run is between the press and its search: a second press that arrives while
    // the first one pumps messages is ignored.
    bool Starting = false;

private:
    void MakeRow(const char* caption, const char* title, ui::XLabel*& label, ui::XPanel*& panel, ui::XEdit*& edit,
                 ui::XButton*& button, bool watchChanges);
    void ShowWorkingLook();
    void ShowIdleLook();
    // Enter in one of the three edits: starts the run when "Create Patch Pattern" can
    // be pressed, otherwise moves on to the next control as Enter does in an edit.
    void EnterInEdit(ui::XEdit* edit);
    // Files dropped on the form (see FileDrop.cpp).
    void FilesDropped(os::Hdrop drop);
    bool ValidPair();
};

// The folder of the last file chosen with a Browse button, for the whole run.
extern std::string LastFolder;

// What FileNameChanged proposes for the patch file: the new file's path up to and
// including its last "/" or ".", followed by "pch"; empty when it has neither.
std::string ProposedPatchName(const std::string& newPath);

}  // namespace maker
