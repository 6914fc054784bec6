// The main form: its rows and layout, the pair check and the proposed patch name,
// the Browse flows, Cancel while idle, and a resize at the left edge.
#include <gtest/gtest.h>

#include "platform/dialogs/MessageBox.h"
#include "platform/files/Process.h"
#include "platform/window/Window.h"
#include "support/WholeFiles.h"
#include "tests/maker/MakerFixture.h"
#include "ui/controls/XCheckBox.h"
#include "ui/controls/XLabel.h"
#include "ui/controls/XCustomButton.h"
#include "ui/controls/XCustomCheckBox.h"
#include "ui/controls/XLabel.h"
#include "ui/controls/XPanel.h"
#include "ui/core/XApplet.h"
#include "ui/edit/XEdit.h"
#include "ui/paint/XFont.h"

namespace maker::test {
namespace {

using FormTest = MakerTest;

TEST_F(FormTest, RowsButtonsAndTheirPlaces) {
    EXPECT_EQ(form_->GetCaption().rfind("Sarvelo v1.0", 0), 0u);
    EXPECT_EQ(form_->OldFileLabel->Text, "Old file name:");
    EXPECT_EQ(form_->PatchFileLabel->Text, "Name for resulting (patch) file:");
    EXPECT_EQ(form_->OldBrowseButton->GetCaption(), "Browse");
    EXPECT_EQ(form_->CreateButton->GetCaption(), "Create Patch Pattern");
    EXPECT_FALSE(form_->CreateButton->GetEnabled());
    EXPECT_FALSE(form_->GaugePanel->GetVisible());
    EXPECT_FALSE(form_->SlowCheck->GetVisible());
    const ui::Rect c = form_->GetClientRect();
    const ui::Rect rows = form_->OldFilePanel->GetBounds();
    EXPECT_EQ(rows.Right - rows.Left, c.Right);
    EXPECT_EQ(rows.Bottom - rows.Top, 22);
    EXPECT_EQ(form_->ButtonPanel->GetBounds().Bottom, c.Bottom) << "the button row at the bottom";
    const ui::Rect browse = form_->OldBrowseButton->GetBounds();
    const ui::Rect rowClient = form_->OldFilePanel->GetClientRect();
    EXPECT_EQ(browse.Right, rowClient.Right - rowClient.Left) << "Browse at the right of its row";
    EXPECT_EQ(form_->OldFileEdit->GetBounds().Right, browse.Left) << "the edit takes the rest";
    // The rows stack in creation order: label, row, label, row, label, row.
    EXPECT_LT(form_->OldFileLabel->Top(), form_->OldFilePanel->Top());
    EXPECT_LT(form_->OldFilePanel->Top(), form_->NewFileLabel->Top());
    EXPECT_LT(form_->NewFilePanel->Top(), form_->PatchFileLabel->Top());
    // A resize keeps the button row at the bottom.
    const ui::Rect b = form_->GetBounds();
    form_->SetBounds(ui::MakeRect(b.Left, b.Top, b.Right + 100, b.Bottom + 60));
    Settle();
    EXPECT_EQ(form_->ButtonPanel->GetBounds().Bottom, form_->GetClientRect().Bottom);
}

TEST_F(FormTest, TheCompactCheckBoxSitsInTheBottomRowAndTakesTabAndSpace) {
    ui::XCheckBox* compact = form_->CompactCheck;
    EXPECT_EQ(compact->CaptionLabel->Text, "Compact patch (needs Patcher 2)");
    EXPECT_TRUE(compact->GetVisible());
    EXPECT_FALSE(compact->Checked) << "unchecked at start";
    EXPECT_EQ(compact->Owner, form_->ButtonPanel);
    EXPECT_GE(compact->Left(), form_->CreateButton->GetBounds().Right) << "right of the button, not over it";
    EXPECT_LE(compact->GetBounds().Right, form_->CancelButton->Left()) << "left of Cancel, not over it";
    // Tab goes from the button to the check box, and on to Cancel.
    const std::string a = File("a.bin", "one"), b = File("b.bin", "two");
    Name(a, b);
    form_->SetFocusedControl(form_->CreateButton);
    os::testing::PressKey(os::VK_TAB);
    Settle();
    EXPECT_EQ(form_->FocusedControl, compact);
    // Space toggles it and moves on, as a check box's Space does; Enter toggles it
    // and stays.
    os::testing::PressKey(os::VK_SPACE);
    Settle();
    EXPECT_TRUE(compact->Checked);
    EXPECT_EQ(form_->FocusedControl, form_->CancelButton);
    os::testing::KeyDown(os::VK_SHIFT);
    os::testing::PressKey(os::VK_TAB);
    os::testing::KeyUp(os::VK_SHIFT);
    Settle();
    EXPECT_EQ(form_->FocusedControl, compact);
    os::testing::PressKey(os::VK_RETURN);
    Settle();
    EXPECT_FALSE(compact->Checked);
    EXPECT_EQ(form_->FocusedControl, compact);
    EXPECT_FALSE(QuitRequested());
}

TEST_F(FormTest, ThePairDecidesTheButtonAndTheProposal) {
    const std::string oldPath = File("tool-1.0.bin", "old bytes");
    const std::string newPath = File("tool-1.1.bin", "new bytes");
    const std::string bare = File("readme", "text");
    Type(form_->PatchFileEdit, "typed.pch");
    struct Case {
        std::string oldPath, newPath;
        bool valid;
        std::string patch;  // the patch edit afterwards
    } cases[] = {
        {oldPath, oldPath, false, "typed.pch"},                       // the same path twice
        {oldPath, folder_ / "missing", false, "typed.pch"},           // a file that does not exist
        {"", newPath, false, "typed.pch"},
        {oldPath, newPath, true, folder_ / "tool-1.1.pch"},           // replaces what was typed
        {oldPath, bare, true, folder_ / "pch"},                       // no "." in the name: up to the "/"
    };
    for (const Case& c : cases) {
        Name(c.oldPath, c.newPath);
        EXPECT_EQ(form_->CreateButton->GetEnabled(), c.valid) << c.oldPath << " " << c.newPath;
        EXPECT_EQ(form_->PatchFileEdit->Text, c.patch) << c.newPath;
        EXPECT_EQ(form_->CreateButton->CaptionFont()->Color,
                  c.valid ? ui::ColorWindowText : ui::BlendColors(ui::ColorWindowText, ui::ColorButtonFace));
        EXPECT_NE(form_->FocusedControl, form_->CreateButton) << "a valid pair by typing leaves the focus alone";
    }
    EXPECT_EQ(ProposedPatchName("noslash"), "");
    EXPECT_EQ(ProposedPatchName("a.b/c"), "a.b/pch");
}

// Types text key by key into the focused control, as a user at the keyboard.
void TypeKeys(const std::string& text) {
    for (char c : text) {
        const std::uint8_t key = c == ' ' ? os::VK_SPACE : (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 32) : 0xBE;
        os::testing::KeyDown(key, std::string(1, c));
        os::testing::KeyUp(key);
        os::testing::RunUntilIdle();
    }
}

TEST_F(FormTest, TypingAPathThatStartsWithAnotherFileNeverPressesTheButton) {
    // The names typed so far name an existing file well before the path is complete.
    struct Case {
        std::string shorter, longer;
    } cases[] = {{"new", "new v2.bin"}, {"new.bin", "new.bin2"}};
    const std::string oldPath = File("old.bin", "old bytes");
    for (const Case& c : cases) {
        File(c.shorter, "the shorter one");
        const std::string longer = File(c.longer, "the longer one");
        Type(form_->NewFileEdit, "");
        Type(form_->OldFileEdit, oldPath);
        form_->SetFocusedControl(form_->NewFileEdit);
        TypeKeys(longer);
        EXPECT_EQ(form_->NewFileEdit->Text, longer) << "nothing typed is lost";
        EXPECT_EQ(form_->FocusedControl, form_->NewFileEdit) << "the focus stays where the user types";
        EXPECT_TRUE(form_->CreateButton->GetEnabled());
        EXPECT_FALSE(form_->GaugePanel->GetVisible()) << "no run was started by a typed space";
        EXPECT_FALSE(QuitRequested());
    }
    // Enter in the edit starts the run, with the whole path.
    script_.AnswerMessageBox(os::IDYES);  // the patch is larger than three quarters of the new file
    os::testing::PressKey(os::VK_RETURN);
    Settle();
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(os::testing::ReadWholeFile(folder_ / "new.pch").substr(0, 8), "Patch1.0");
    EXPECT_NE(os::testing::ReadWholeFile(folder_ / "new.pch").find("new.bin2"), std::string::npos)
        << "the patch names the file typed in full";
}

TEST_F(FormTest, EnterInAPathMovesOnWhileThePairIsIncomplete) {
    form_->SetFocusedControl(form_->OldFileEdit);
    os::testing::PressKey(os::VK_RETURN);
    Settle();
    EXPECT_EQ(form_->FocusedControl, form_->OldBrowseButton) << "as Enter leaves an edit";
    EXPECT_FALSE(form_->GaugePanel->GetVisible());
}

TEST_F(FormTest, BrowseStartsInTheRightFolderAndFillsTheEdit) {
    const std::string oldPath = File("a.bin", "1");
    script_.AnswerFileDialog(std::nullopt);  // cancelled: nothing changes
    script_.AnswerFileDialog(oldPath + "\r\n");
    for (int i = 0; i < 4; ++i) script_.AnswerFileDialog(std::nullopt);
    for (int i = 0; i < 2; ++i) {
        form_->OldBrowseButton->SetDown(true);  // as a press does: raises its click
        Settle();
    }
    ASSERT_EQ(script_.FileDialogs().size(), 2u);
    EXPECT_EQ(script_.FileDialogs()[0].title, "Open OLD FILE (prev. version)");
    EXPECT_EQ(script_.FileDialogs()[0].initialFolder, os::GetCurrentDirectory() + "/") << "nothing chosen yet";
    EXPECT_FALSE(script_.FileDialogs()[0].save);
    EXPECT_NE(script_.FileDialogs()[0].flags & 0x1000u, 0u) << "the file must exist";
    EXPECT_EQ(form_->OldFileEdit->Text, oldPath) << "control characters at the end are dropped";
    EXPECT_EQ(LastFolder, folder_.path() + "/");
    EXPECT_FALSE(form_->OldBrowseButton->Down);

    form_->PatchBrowseButton->SetDown(true);
    Settle();
    ASSERT_EQ(script_.FileDialogs().size(), 3u);
    EXPECT_EQ(script_.FileDialogs()[2].initialFolder, LastFolder) << "the last folder chosen";
    EXPECT_EQ(script_.FileDialogs()[2].title, "Create PATCH FILE (pattern for Patcher)");
    EXPECT_EQ(script_.FileDialogs()[2].flags & 0x1000u, 0u) << "a new name may be chosen";
    EXPECT_TRUE(script_.FileDialogs()[2].save) << "the patch file is saved";
    EXPECT_EQ(script_.FileDialogs()[2].flags & 0x2u, 0u) << "the run asks before it replaces a file";
    form_->NewBrowseButton->SetDown(true);
    Type(form_->NewFileEdit, "/some/where/new.bin");
    form_->NewBrowseButton->SetDown(false);
    form_->NewBrowseButton->SetDown(true);
    Settle();
    EXPECT_EQ(script_.FileDialogs().back().initialFolder, "/some/where/") << "the edit's own folder first";

    // The patch row's dialog starts with the name in its edit.
    Type(form_->PatchFileEdit, "/some/where/out.pch");
    form_->PatchBrowseButton->SetDown(true);
    Settle();
    EXPECT_EQ(script_.FileDialogs().back().initialFolder, "/some/where/");
    EXPECT_EQ(script_.FileDialogs().back().initialName, "out.pch");
}

TEST_F(FormTest, AChoiceThatCompletesThePairMovesTheFocusToTheButton) {
    const std::string oldPath = File("a.bin", "1");
    const std::string newPath = File("b.bin", "2");
    Type(form_->OldFileEdit, oldPath);
    script_.AnswerFileDialog(newPath);
    script_.AnswerFileDialog(oldPath);
    form_->NewBrowseButton->SetDown(true);
    Settle();
    EXPECT_EQ(form_->FocusedControl, form_->CreateButton);
    // A second choice while the pair is already valid leaves the focus where it is.
    form_->SetFocusedControl(form_->PatchFileEdit);
    form_->OldBrowseButton->SetDown(true);
    Settle();
    EXPECT_EQ(form_->FocusedControl, form_->PatchFileEdit);
}

TEST_F(FormTest, CancelWhileIdleEndsTheProgramWithoutWriting) {
    form_->SetFocusedControl(form_->CancelButton);
    os::testing::PressKey(os::VK_RETURN);
    Settle();
    EXPECT_TRUE(ui::AppletTerminating);
    EXPECT_TRUE(QuitRequested());
}

TEST_F(FormTest, AResizeAtTheLeftEdgeLeavesNoStalePixels) {
    const ui::Rect before = form_->CancelButton->GetRectInWindow();
    const os::RECT r{form_->Left() - 80, form_->Top(), form_->GetBounds().Right, form_->GetBounds().Bottom};
    os::testing::UserMovesWindow(form_->Handle, r);
    Settle();
    const ui::Rect after = form_->CancelButton->GetRectInWindow();
    EXPECT_EQ(after.Left, before.Left + 80) << "the right-aligned button moved with the right edge";
    // Where the Cancel button was, there is now the plain face of the button row.
    for (int x = before.Left + 2; x < before.Left + 12; ++x) {
        EXPECT_EQ(Pixel(x, before.Top + 2), 0xC0C0C0u) << x;
    }
    // The button itself is drawn where it is now: its top-left corner is its highlight.
    EXPECT_EQ(Pixel(after.Left, after.Top), 0xDFDFDFu);
}

TEST_F(FormTest, DroppedFilesFillTheRowTheyLandOnOrBothInputRows) {
    const std::string a = File("a.bin", "1");
    const std::string b = File("b.bin", "2");
    auto centre = [](ui::XVisual* v) {
        const ui::Rect r = v->GetRectInWindow();
        return os::POINT{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    };
    form_->SetFocusedControl(form_->PatchFileEdit);
    // One file on a row's edit, caption or Browse button: that row; line breaks go.
    os::testing::UserDropsFiles(form_->Handle, centre(form_->NewFileEdit), {b + "\n"});
    Settle();
    EXPECT_EQ(form_->NewFileEdit->Text, b);
    os::testing::UserDropsFiles(form_->Handle, centre(form_->OldFileLabel), {a});
    Settle();
    EXPECT_EQ(form_->OldFileEdit->Text, a);
    EXPECT_TRUE(form_->CreateButton->GetEnabled()) << "the same change as typing";
    EXPECT_EQ(form_->PatchFileEdit->Text, folder_ / "b.pch") << "the proposal follows";
    EXPECT_EQ(form_->FocusedControl, form_->PatchFileEdit) << "a drop moves no focus";
    os::testing::UserDropsFiles(form_->Handle, centre(form_->PatchBrowseButton), {folder_ / "chosen.pch"});
    Settle();
    EXPECT_EQ(form_->PatchFileEdit->Text, folder_ / "chosen.pch");
    // Two files anywhere: old and new, in the order given. Three: nothing.
    os::testing::UserDropsFiles(form_->Handle, centre(form_->CancelButton), {b, a});
    Settle();
    EXPECT_EQ(form_->OldFileEdit->Text, b);
    EXPECT_EQ(form_->NewFileEdit->Text, a);
    os::testing::UserDropsFiles(form_->Handle, centre(form_->OldFileEdit), {a, b, a});
    Settle();
    EXPECT_EQ(form_->OldFileEdit->Text, b);
    // One file beside every row (on the bottom row) changes nothing.
    os::testing::UserDropsFiles(form_->Handle, centre(form_->CancelButton), {a});
    Settle();
    EXPECT_EQ(form_->OldFileEdit->Text, b);
    EXPECT_EQ(form_->NewFileEdit->Text, a);
}

TEST_F(FormTest, TheWindowCannotBeMadeSmallerThanItsRowsAndButtons) {
    const ui::Rect b = form_->GetBounds();
    for (const os::RECT r : {os::RECT{b.Left, b.Top, b.Left + 60, b.Top + 30}, os::RECT{b.Left, b.Top, b.Left + 392, b.Top + 100},
                             os::RECT{b.Right - 50, b.Top, b.Right, b.Bottom}}) {
        form_->SetBounds(b);
        Settle();
        os::testing::UserMovesWindow(form_->Handle, r);
        Settle();
        // Every row and button shows, none over another.
        EXPECT_GE(form_->ButtonPanel->Top(), form_->PatchFilePanel->GetBounds().Bottom);
        EXPECT_LE(form_->ButtonPanel->GetBounds().Bottom, form_->GetClientRect().Bottom);
        EXPECT_LE(form_->CreateButton->GetBounds().Right, form_->CancelButton->Left());
        EXPECT_GE(form_->OldFileEdit->Width(), 80);
        EXPECT_GE(form_->GetClientRect().Right, form_->PatchFileLabel->GetPreferredSize().Width);
        if (r.right == b.Right) {
            EXPECT_EQ(form_->GetBounds().Right, b.Right) << "a drag of the left edge keeps the right one";
        }
    }
    // The least size is what the window asks of the display.
    os::testing::UserMovesWindow(form_->Handle, os::RECT{b.Left, b.Top, b.Left + 1, b.Top + 1});
    Settle();
    os::MINMAXINFO info{};
    os::SendMessage(form_->Handle, os::WM_GETMINMAXINFO, 0, reinterpret_cast<os::Lparam>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, form_->Width());
    EXPECT_EQ(info.ptMinTrackSize.y, form_->Height());
    EXPECT_LT(form_->Width(), b.Right - b.Left) << "smaller than it starts, all the same";
}

}  // namespace
}  // namespace maker::test
