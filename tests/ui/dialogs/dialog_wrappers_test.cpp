// The wrappers over the platform's dialogs: the file dialog's filter as the platform
// gets it, a cancel, and the owner and title of the information box.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/Testing.h"
#include "platform/window/Window.h"
#include "tests/ui/core/UiFixture.h"
#include "ui/core/XApplet.h"
#include "ui/dialogs/ShowMessage.h"
#include "ui/dialogs/ZOpenSaveDialog.h"

namespace ui::test {
namespace {

class DialogWrappersTest : public UiTest {
protected:
    // Supplies queued answers to the platform's dialogs and records each request made.
    os::testing::DialogScript script_;
};

// Each '|' becomes a zero byte and one more ends the list, so "Patches|*.pch" gives 7+1+5+1+1 = 15
// bytes and the four-part filter gives 27. The platform receives the pairs as four strings with
// FilterIndex 2 unchanged, and the scripted path becomes FileName.
TEST_F(DialogWrappersTest, TheFilterReachesThePlatformAsZeroSeparatedPairs) {
    ZOpenSaveDialog dialog;
    EXPECT_EQ(dialog.PlatformFilter(), "") << "no filter: none";
    dialog.Filter = "Patches|*.pch";
    // With the text's own terminator: the description, 0, the pattern and two 0s.
    EXPECT_EQ(dialog.PlatformFilter() + '\0', std::string("Patches\0*.pch\0\0", 15));
    dialog.Filter = "Patches|*.pch|All files|*";
    dialog.FilterIndex = 2;
    EXPECT_EQ(dialog.PlatformFilter() + '\0', std::string("Patches\0*.pch\0All files\0*\0\0", 27));
    script_.AnswerFileDialog(std::string("/tmp/x.pch"));
    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(script_.FileDialogs().size(), 1u);
    EXPECT_EQ(script_.FileDialogs()[0].filter, (std::vector<std::string>{"Patches", "*.pch", "All files", "*"}));
    EXPECT_EQ(script_.FileDialogs()[0].filterIndex, 2);
    EXPECT_EQ(dialog.FileName, "/tmp/x.pch");
}

// Answers are used in order. The first Execute takes the path; the second gets a cancel, returns
// false and clears FileName.
TEST_F(DialogWrappersTest, ACancelEmptiesTheFileNameEvenAfterAnEarlierChoice) {
    ZOpenSaveDialog dialog;
    script_.AnswerFileDialog(std::string("/tmp/first.bin"));
    script_.AnswerFileDialog(std::nullopt);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "/tmp/first.bin");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "");
}

// Two OK answers are queued, one for each box. The owner is the application's window before any
// form exists, and the main form's window once MainWindow is set. The caption is the
// application's, and the type is MB_OK.
TEST_F(DialogWrappersTest, TheInformationBoxBelongsToTheWindowTheUserWorksIn) {
    Applet->SetCaption("Program");
    script_.AnswerMessageBox(os::IDOK);
    script_.AnswerMessageBox(os::IDOK);
    const os::Hwnd appletWindow = Applet->Handle;
    ShowMessage("before any form");
    TestForm* form = MakeForm();
    Applet->MainWindow = form;
    ShowMessage("with the form shown");
    ASSERT_EQ(script_.MessageBoxes().size(), 2u);
    EXPECT_EQ(script_.MessageBoxes()[0].owner, appletWindow) << "the application's window while nothing is shown";
    EXPECT_EQ(script_.MessageBoxes()[1].owner, form->Handle) << "centred over the form, not at the screen's corner";
    EXPECT_EQ(script_.MessageBoxes()[1].caption, "Program");
    EXPECT_EQ(script_.MessageBoxes()[1].type, os::MB_OK);
}

}  // namespace
}  // namespace ui::test
