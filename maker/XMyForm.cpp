#include "maker/XMyForm.h"

#include "maker/Trace.h"
#include "platform/files/Process.h"
#include "platform/window/Drop.h"
#include "platform/window/Window.h"
#include "support/WholeFiles.h"
#include "ui/behaviours/ZTagsManager.h"
#include "ui/controls/XButton.h"
#include "ui/controls/XCheckBox.h"
#include "ui/controls/XGaugePercents.h"
#include "ui/controls/XLabel.h"
#include "ui/controls/XPanel.h"
#include "ui/core/XApplet.h"
#include "ui/dialogs/ZOpenSaveDialog.h"
#include "ui/edit/XEdit.h"
#include "ui/paint/XFont.h"

namespace maker {

using namespace ui;

std::string LastFolder;

namespace {

// Room left between the check box and Cancel when the form first shows.
constexpr std::int32_t kRoomInButtonRow = 32;
constexpr std::uint32_t kMaximizeBox = 0x10000;
constexpr std::int32_t kRowHeight = 22;
constexpr std::int32_t kButtonRowHeight = 34;
constexpr std::int32_t kSpaceBelowButtons = 20;
// The caption colour of a button that cannot be pressed: half text, half face.
ColorValue GreyedCaption() { return BlendColors(ColorWindowText, ColorButtonFace); }
// The folder the program was started in, ending with "/"; empty when unknown.
std::string StartingFolder() {
    const std::string folder = os::GetCurrentDirectory();
    return folder.empty() || folder == "/" ? folder : folder + "/";
}
}  // namespace

std::string ProposedPatchName(const std::string& newPath) {
    const auto last = newPath.find_last_of("/.");
    if (last == std::string::npos) return std::string();
    return newPath.substr(0, last + 1) + "pch";
}

void XMyForm::MakeRow(const char* caption, const char* title, XLabel*& label, XPanel*& panel, XEdit*& edit,
                      XButton*& button, bool watchChanges) {
    label = NewLabel(this, caption);
    label->SetAlign(AlignTop);
    panel = New<XPanel>(this);
    panel->SetAlign(AlignTop);
    panel->SetHeight(kRowHeight);
    edit = New<XEdit>(panel);  // the panel's first user child: BrowseClick finds it there
    button = New<XButton>(panel);
    button->SetAlign(AlignRight);
    button->SetCaption("Browse");
    button->OnClick = NotifyEvent::Bind<&XMyForm::BrowseClick>(this);
    edit->SetAlign(AlignClient);
    // Enter in a path starts the run (OwnMessage) instead of leaving the edit.
    edit->Options &= static_cast<std::uint8_t>(~EnterLeaves);
    if (watchChanges) edit->OnChange = NotifyEvent::Bind<&XMyForm::FileNameChanged>(this);
    ui::SetNamedTag(button, "Title", ui::TagText, title);
}

void XMyForm::Create(XClass* owner) {
    XForm::Create(owner);
    SetStyle(Style & ~kMaximizeBox);
    SetBounds(MakeRect(100, 100, 500, 300));
    MakeRow("Old file name:", "Open OLD FILE (prev. version)", OldFileLabel, OldFilePanel, OldFileEdit,
            OldBrowseButton, true);
    MakeRow("New file name:", "Open NEW FILE (new version)", NewFileLabel, NewFilePanel, NewFileEdit,
            NewBrowseButton, true);
    MakeRow("Name for resulting (patch) file:", "Create PATCH FILE (pattern for Patcher)", PatchFileLabel,
            PatchFilePanel, PatchFileEdit, PatchBrowseButton, false);

    ButtonPanel = New<XPanel>(this);
    ButtonPanel->SetBevelWidth(0);
    ButtonPanel->SetBorderWidth(4);
    ButtonPanel->SetAlign(AlignTop);
    ButtonPanel->SetHeight(kButtonRowHeight);

    CreateButton = New<XButton>(ButtonPanel);
    CreateButton->SetAlign(AlignLeft);
    CreateButton->SetCaption("Create Patch Pattern");
    CreateButton->SetEnabled(false);
    CreateButton->CaptionFont()->SetColor(GreyedCaption());
    CreateButton->OnClick = NotifyEvent::Bind<&XMyForm::CreatePatchClick>(this);

    CompactCheck = New<XCheckBox>(ButtonPanel);
    CompactCheck->SetCaption("Compact patch (needs Patcher 2)");
    CompactCheck->SetAlign(AlignLeft);

    CancelButton = New<XButton>(ButtonPanel);
    CancelButton->SetAlign(AlignRight);
    CancelButton->SetCaption("Cancel");
    CancelButton->OnClick = NotifyEvent::Bind<&XMyForm::CancelClick>(this);

    SlowCheck = New<XCheckBox>(ButtonPanel);
    SlowCheck->SetVisible(false);
    SlowCheck->SetCaption("Slow working");
    SlowCheck->SetAlign(AlignClient);

    GaugePanel = New<XPanel>(ButtonPanel);
    GaugePanel->SetVisible(false);
    GaugePanel->SetAlign(AlignClient);
    GaugePanel->SetBevelOuter(0);
    GaugePanel->SetBevelInner(2);
    GaugePanel->SetBorderWidth(4);

    Gauge = New<XGaugePercents>(GaugePanel);
    Gauge->SetAlign(AlignClient);

    // The client area ends 20 pixels below the button row, and is wide enough for the
    // bottom row's buttons and check box side by side, with some room between them.
    const Rect c = GetClientRect();
    const Rect b = ButtonPanel->GetBounds();
    SetHeight(Height() + (b.Bottom - c.Bottom) + kSpaceBelowButtons);
    const std::int32_t wanted = MinimumClientSize().Width + kRoomInButtonRow;
    if (c.Right - c.Left < wanted) SetWidth(Width() + wanted - (c.Right - c.Left));

    InstallHandler(this, MessageHandler::Bind<&XMyForm::OwnMessage>(this));
}

bool XMyForm::ValidPair() {
    const std::string& oldPath = OldFileEdit->Text;
    const std::string& newPath = NewFileEdit->Text;
    return !oldPath.empty() && !newPath.empty() && oldPath != newPath && support::IsExistingFile(oldPath) &&
           support::IsExistingFile(newPath);
}

Size XMyForm::MinimumClientSize() {
    // Wide enough for the longest caption, for a Browse button beside a path that
    // still shows a few characters, and for the bottom row's buttons with room for
    // the gauge between them; as high as the rows and the bottom row stacked.
    constexpr std::int32_t kLeastPathWidth = 80;
    constexpr std::int32_t kLeastGaugeWidth = 120;
    std::int32_t width = 0;
    for (XLabel* label : {OldFileLabel, NewFileLabel, PatchFileLabel}) width = Max(width, label->GetPreferredSize().Width);
    for (XPanel* row : {OldFilePanel, NewFilePanel, PatchFilePanel}) {
        const Rect inside = row->GetClientRect();
        const std::int32_t frame = row->Width() - (inside.Right - inside.Left);
        for (std::int32_t i = 0; i < row->ChildCount(); ++i) {
            auto* control = dynamic_cast<XButton*>(row->Child(i));
            if (control != nullptr) width = Max(width, control->Width() + kLeastPathWidth + frame);
        }
    }
    // Every control at the left or right of the bottom row keeps its width there. While
    // idle they stand side by side; while a patch is made only Cancel stays, with the
    // gauge beside it.
    const Rect inner = ButtonPanel->GetClientRect();
    const std::int32_t frame = ButtonPanel->Width() - (inner.Right - inner.Left);
    std::int32_t idle = frame;
    for (std::int32_t i = 0; i < ButtonPanel->ChildCount(); ++i) {
        auto* control = dynamic_cast<XControl*>(ButtonPanel->Child(i));
        if (control != nullptr && (control->Align == AlignLeft || control->Align == AlignRight)) idle += control->Width();
    }
    width = Max(width, Max(idle, frame + CancelButton->Width() + kLeastGaugeWidth));
    const std::int32_t height = PatchFilePanel->GetBounds().Bottom + ButtonPanel->Height();
    return Size{width, height};
}

void XMyForm::OwnMessage(XWindow*, os::WindowMessage& message, os::Lresult& result, bool& handled) {
    switch (message.Msg) {
    case os::WM_KEYDOWN:
        if (message.WParam != os::VK_RETURN) return;
        for (XEdit* edit : {OldFileEdit, NewFileEdit, PatchFileEdit}) {
            if (FocusedControl == edit) {
                EnterInEdit(edit);
                handled = true;
                result = 0;
                return;
            }
        }
        return;
    case os::WM_DROPFILES:
        FilesDropped(os::Hdrop{static_cast<std::uintptr_t>(message.WParam)});
        handled = true;
        result = 0;
        return;
    default: return;
    }
}

os::Lresult XMyForm::WindowProc(os::WindowMessage& message) {
    if (message.Msg != os::WM_GETMINMAXINFO || message.LParam == 0 || OldFileLabel == nullptr) {
        return XForm::WindowProc(message);
    }
    // The window's least size: the client size the rows need, and the frame around it.
    auto* info = reinterpret_cast<os::MINMAXINFO*>(message.LParam);
    const Size least = MinimumClientSize();
    os::RECT window;
    os::RECT client;
    if (os::GetWindowRect(Handle, &window) && os::GetClientRect(Handle, &client)) {
        info->ptMinTrackSize.x = least.Width + window.Width() - client.Width();
        info->ptMinTrackSize.y = least.Height + window.Height() - client.Height();
    }
    return 0;
}

void XMyForm::EnterInEdit(XEdit* edit) {
    if (CreateButton->GetEnabled() && CreateButton->IsShowing()) {
        // As a press of the button does: it raises its click when it goes down.
        CreateButton->SetDown(true);
        return;
    }
    edit->SetFocused(false);  // on to the next control, as Enter leaves an edit
}

void XMyForm::BrowseClick(XObject* sender) {
    auto* button = dynamic_cast<XButton*>(sender);
    if (button == nullptr) return;
    button->SetDown(false);
    auto* row = dynamic_cast<XVisual*>(button->Owner);
    auto* edit = row != nullptr ? dynamic_cast<XEdit*>(row->UserChild(0)) : nullptr;
    if (edit == nullptr) return;

    ui::ZOpenSaveDialog dialog;
    std::string folder;
    if (!edit->Text.empty()) {
        const auto slash = edit->Text.rfind('/');
        folder = slash == std::string::npos ? edit->Text : edit->Text.substr(0, slash + 1);
    }
    // The program's own folder is /usr/bin on Linux: the folder it was started in
    // stands in for it.
    if (folder.empty()) folder = !LastFolder.empty() ? LastFolder : StartingFolder();
    dialog.InitialFolder = folder;
    if (const auto* title = static_cast<const char*>(ui::GetNamedTag(button, "Title"))) dialog.Title = title;
    if (button == PatchBrowseButton) {
        // The patch file is a file to be made: a save dialog that starts with the name
        // in the edit. The run asks before it replaces a file, so the dialog does not
        // ask as well.
        dialog.OpenDialog = false;
        dialog.Options &= ~(ui::OptFileMustExist | ui::OptOverwritePrompt);
        const auto slash = edit->Text.rfind('/');
        dialog.FileName = slash == std::string::npos ? edit->Text : edit->Text.substr(slash + 1);
    }
    ZWatch alive(this);
    if (!dialog.Execute() || !alive.Alive()) return;
    std::string name = dialog.FileName;
    while (!name.empty() && static_cast<unsigned char>(name.back()) < 32) name.pop_back();
    const bool wasValid = CreateButton->GetEnabled();
    edit->SetText(name);
    const auto slash = name.rfind('/');
    if (slash != std::string::npos) LastFolder = name.substr(0, slash + 1);
    // A choice that completes the pair moves on to the button; typing never does
    // (the rest of what is typed would go to the button).
    if (!wasValid && CreateButton->GetEnabled()) CreateButton->SetFocused(true);
}

void XMyForm::FileNameChanged(XObject*) {
    const bool valid = ValidPair();
    if (valid) {
        const std::string proposal = ProposedPatchName(NewFileEdit->Text);
        if (!proposal.empty()) PatchFileEdit->SetText(proposal);
    }
    CreateButton->SetEnabled(valid);
    // The focus stays where the user types: BrowseClick moves it to the button.
    CreateButton->CaptionFont()->SetColor(valid ? ColorWindowText : GreyedCaption());
}

void XMyForm::CancelClick(XObject*) {
    TraceEvent("cancel");
    Cancelled = true;
    if (!Running) TerminateApplet();
}

void XMyForm::ShowWorkingLook() {
    SlowCheck->SetVisible(false);
    CreateButton->SetVisible(false);
    CompactCheck->SetVisible(false);
    for (XButton* browse : {OldBrowseButton, NewBrowseButton, PatchBrowseButton}) {
        browse->SetEnabled(false);
        browse->CaptionFont()->SetColor(GreyedCaption());
    }
    // The run works on the paths as they were when it started: the edits take no
    // input until it ends, so that only Cancel can be reached, by mouse and by Tab.
    for (XEdit* edit : {OldFileEdit, NewFileEdit, PatchFileEdit}) edit->SetEnabled(false);
    GaugePanel->SetVisible(true);
    GaugePanel->SetAlign(AlignNone);
    GaugePanel->SetAlign(AlignClient);
}

void XMyForm::ShowIdleLook() {
    GaugePanel->SetVisible(false);
    Gauge->SetPosition(0);
    for (XEdit* edit : {OldFileEdit, NewFileEdit, PatchFileEdit}) edit->SetEnabled(true);
    for (XButton* browse : {OldBrowseButton, NewBrowseButton, PatchBrowseButton}) {
        browse->SetEnabled(true);
        browse->CaptionFont()->SetColor(ColorWindowText);
    }
    CreateButton->SetVisible(true);
    CompactCheck->SetVisible(true);
    // The focus left with the controls that the working look disabled.
    if (FocusedControl == nullptr || !FocusedControl->GetEnabled()) CreateButton->SetFocused(true);
}

}  // namespace maker
