// The file dialogs on the headless backend, driven with keys and clicks as a user
// would, and answered by a script where the caller's side is under test.
#include <cstring>
#include <string>

#include "platform/dialogs/DialogLook.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/FileDialogLayout.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/Testing.h"
#include "platform/gdi/Testing.h"
#include "tests/platform/dialogs/DialogFixture.h"
#include "tests/platform/dialogs/TempTree.h"

namespace os::test {
namespace {

constexpr char kTextFilter[] = "Text files\0*.txt\0Binary files\0*.bin\0";  // and the final empty string

class FileDialogTest : public DialogTest {
protected:
    FileDialogTest() : tree_{"beta.txt", "Alpha.TXT", "gamma.bin", "sub/inner.txt", "zeta/"} {
        std::memset(buffer_, 0, sizeof buffer_);
        request_.owner = Owner();
        request_.filter = kTextFilter;
        request_.filterIndex = 1;
        request_.file = buffer_;
        request_.maxFile = sizeof buffer_;
        request_.initialDir = tree_.Root().c_str();
        // The flags of the program's own dialogs by default.
        request_.flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    }

    std::string Chosen() const { return buffer_; }

    // The centre of the list row shown at `index` (the first row is 0).
    static POINT RowPoint(int index) {
        const detail::DialogFont font;
        const RECT r = detail::LayOutFileDialog(font).Row(index);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    TempTree tree_;
    char buffer_[65521];
    OPENFILENAME request_;
};

// With the "*.txt" filter the list shows: sub, zeta, Alpha.TXT, beta.txt.

TEST_F(FileDialogTest, TypedNameAndEnterChooseAFile) {
    Script({Type("beta.txt"), Press(VK_RETURN)});
    ASSERT_TRUE(GetOpenFileName(&request_));
    EXPECT_EQ(Chosen(), tree_ / "beta.txt");
    EXPECT_EQ(request_.filterIndex, 1u);
    EXPECT_TRUE(IsWindowEnabled(Owner()));
}

TEST_F(FileDialogTest, APathInTheBufferChoosesTheFolderAndTheName) {
    std::strcpy(buffer_, (tree_ / "sub/inner.txt").c_str());
    request_.initialDir = nullptr;
    Script({Press(VK_RETURN)});
    ASSERT_TRUE(GetOpenFileName(&request_));
    EXPECT_EQ(Chosen(), tree_ / "sub/inner.txt");
}

TEST_F(FileDialogTest, ListKeysEnterAFolderAndChooseAFileThere) {
    Script({
        Press(VK_TAB),                    // to the list
        Press(VK_DOWN), Press(VK_RETURN),  // the first entry, "sub"
        Press(VK_DOWN), Press(VK_RETURN),  // "inner.txt"
    });
    ASSERT_TRUE(GetOpenFileName(&request_));
    EXPECT_EQ(Chosen(), tree_ / "sub/inner.txt");
}

TEST_F(FileDialogTest, ListOrderIsFoldersFirstThenFilesByName) {
    Script({Press(VK_TAB), Press(VK_END), Press(VK_UP), Press(VK_RETURN)});
    ASSERT_TRUE(GetOpenFileName(&request_));
    EXPECT_EQ(Chosen(), tree_ / "Alpha.TXT");
}

TEST_F(FileDialogTest, EscapeCancels) {
    std::strcpy(buffer_, "start.txt");
    Script({Type("x"), Press(VK_ESCAPE)});
    EXPECT_FALSE(GetOpenFileName(&request_));
    EXPECT_EQ(StepsRun(), 2);
}

TEST_F(FileDialogTest, BackspaceInAnEmptyNameGoesUp) {
    const std::string sub = tree_ / "sub";
    request_.initialDir = sub.c_str();
    Script({Press(VK_BACK), Type("gamma"), Press(VK_BACK), Press(VK_BACK), Type("ma.bin"), Press(VK_RETURN)});
    request_.filterIndex = 2;
    ASSERT_TRUE(GetOpenFileName(&request_));
    EXPECT_EQ(Chosen(), tree_ / "gamma.bin");
    EXPECT_EQ(request_.filterIndex, 2u);
}

TEST_F(FileDialogTest, TheUpButtonAndATypedFolderMoveBetweenFolders) {
    const std::string sub = tree_ / "sub";
    request_.initialDir = sub.c_str();
    const detail::DialogFont font;
    const RECT up = detail::LayOutFileDialog(font).upButton;
    Script({
        [&](Hwnd d) { os::testing::Click(d, POINT{up.left + 5, up.top + 5}); },
        Type("sub"), Press(VK_RETURN),  // back into "sub" by its name
        Type("inner.txt"), Press(VK_RETURN),
    });
    ASSERT_TRUE(GetOpenFileName(&request_));
    EXPECT_EQ(Chosen(), tree_ / "sub/inner.txt");
}

TEST_F(FileDialogTest, ClickSelectsAndDoubleClickOpensFoldersAndChoosesFiles) {
    Script({
        // A click on "beta.txt" puts its name in the name field.
        [](Hwnd d) { os::testing::Click(d, RowPoint(3)); },
        // A double click on "sub" enters it; its first row is then "inner.txt".
        [](Hwnd d) {
            os::testing::Click(d, RowPoint(0));
            os::testing::Click(d, RowPoint(0));
        },
        [](Hwnd d) {
            os::testing::Click(d, RowPoint(0));
            os::testing::Click(d, RowPoint(0));
        },
    });
    ASSERT_TRUE(GetOpenFileName(&request_));
    EXPECT_EQ(Chosen(), tree_ / "sub/inner.txt");
    EXPECT_EQ(StepsRun(), 3);
}

TEST_F(FileDialogTest, AClickedFileIsChosenWithTheOkButton) {
    const detail::DialogFont font;
    const RECT ok = detail::LayOutFileDialog(font).okButton;
    Script({[](Hwnd d) { os::testing::Click(d, RowPoint(3)); },
            [&](Hwnd d) { os::testing::Click(d, POINT{ok.left + 5, ok.top + 5}); }});
    ASSERT_TRUE(GetOpenFileName(&request_));
    EXPECT_EQ(Chosen(), tree_ / "beta.txt");
}

TEST_F(FileDialogTest, TheFilterDecidesWhichFilesAreListed) {
    Script({
        Press(VK_TAB), Press(VK_TAB),  // to the filter
        Press(VK_DOWN),                // "Binary files"
        // Round to the list: OK, Cancel, Up, the name, the list.
        Press(VK_TAB), Press(VK_TAB), Press(VK_TAB), Press(VK_TAB), Press(VK_TAB),
        Press(VK_END), Press(VK_RETURN),
    });
    ASSERT_TRUE(GetOpenFileName(&request_));
    EXPECT_EQ(Chosen(), tree_ / "gamma.bin");
    EXPECT_EQ(request_.filterIndex, 2u);
}

TEST_F(FileDialogTest, MissingFileIsRefusedWhileTheDialogStaysOpen) {
    os::testing::DialogScript script;
    script.AnswerMessageBox(IDOK);
    Script({Type("missing.txt"), Press(VK_RETURN),
            [](Hwnd d) {
                EXPECT_TRUE(IsWindow(d));
                os::testing::PressKey(VK_ESCAPE);
            }});
    EXPECT_FALSE(GetOpenFileName(&request_));
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_NE(script.MessageBoxes()[0].text.find("File not found."), std::string::npos);

    // Without the flag the same name is taken, but its folder must still exist.
    request_.flags = OFN_PATHMUSTEXIST;
    script.AnswerMessageBox(IDOK);
    // The refused name stays in the field to be corrected.
    Script({Type("nowhere/x.txt"), Press(VK_RETURN), Press(VK_HOME),
            [](Hwnd) {
                for (int i = 0; i < 8; ++i) os::testing::PressKey(VK_DELETE);  // "nowhere/"
            },
            Press(VK_RETURN)});
    ASSERT_TRUE(GetSaveFileName(&request_));
    EXPECT_EQ(Chosen(), tree_ / "x.txt");
    ASSERT_EQ(script.MessageBoxes().size(), 2u);
    EXPECT_NE(script.MessageBoxes()[1].text.find("does not exist"), std::string::npos);
}

TEST_F(FileDialogTest, OverwritePromptAnsweredNoKeepsTheDialogOpen) {
    os::testing::DialogScript script;
    script.AnswerMessageBox(IDNO);
    script.AnswerMessageBox(IDYES);
    request_.flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    Script({Type("beta.txt"), Press(VK_RETURN), [](Hwnd d) { EXPECT_TRUE(IsWindow(d)); }, Press(VK_RETURN)});
    ASSERT_TRUE(GetSaveFileName(&request_));
    EXPECT_EQ(Chosen(), tree_ / "beta.txt");
    ASSERT_EQ(script.MessageBoxes().size(), 2u);
    EXPECT_EQ(script.MessageBoxes()[0].type, MB_YESNO | MB_DEFBUTTON2);
    EXPECT_NE(script.MessageBoxes()[0].text.find(tree_ / "beta.txt"), std::string::npos);
    EXPECT_EQ(StepsRun(), 4);
}

TEST_F(FileDialogTest, DefaultExtensionIsAddedToNamesWithoutOne) {
    request_.defExt = "txt";
    request_.flags = OFN_PATHMUSTEXIST;
    struct Case {
        bool save;
        const char* typed;
        const char* chosen;
    };
    const Case cases[] = {
        {true, "out", "out.txt"},          {true, "out.bin", "out.bin"},
        {false, "beta", "beta.txt"},       // open: "beta" does not exist, "beta.txt" does
        {false, "gamma.bin", "gamma.bin"},
    };
    for (const Case& c : cases) {
        buffer_[0] = 0;  // the dialog opens with the name in the buffer
        Script({Type(c.typed), Press(VK_RETURN)});
        ASSERT_TRUE(c.save ? GetSaveFileName(&request_) : GetOpenFileName(&request_)) << c.typed;
        EXPECT_EQ(Chosen(), tree_ / c.chosen);
    }
}

TEST_F(FileDialogTest, AnswerNeverOverflowsTheBuffer) {
    char small[16 + 8];
    std::memset(small, '#', sizeof small);
    small[0] = 0;
    request_.file = small;
    request_.maxFile = 16;
    os::testing::DialogScript script;
    script.AnswerMessageBox(IDOK);
    // The path is longer than 15 bytes: refused with a message, the dialog stays.
    Script({Type("beta.txt"), Press(VK_RETURN), Press(VK_ESCAPE)});
    EXPECT_FALSE(GetOpenFileName(&request_));
    EXPECT_EQ(script.MessageBoxes().size(), 1u);
    script.AnswerFileDialog("/a/path/longer/than/sixteen");
    EXPECT_FALSE(GetOpenFileName(&request_));
    for (std::size_t i = 16; i < sizeof small; ++i) EXPECT_EQ(small[i], '#') << i;
}

TEST_F(FileDialogTest, ScriptAnswersAndRecordsTheRequest) {
    os::testing::DialogScript script;
    script.AnswerFileDialog("/chosen/file.pch");
    script.AnswerFileDialog(std::nullopt);
    request_.title = "Patch file";
    request_.defExt = "pch";
    ASSERT_TRUE(GetSaveFileName(&request_));
    EXPECT_EQ(Chosen(), "/chosen/file.pch");
    EXPECT_FALSE(GetOpenFileName(&request_));
    ASSERT_EQ(script.FileDialogs().size(), 2u);
    const os::testing::FileDialogCall& call = script.FileDialogs()[0];
    EXPECT_TRUE(call.save);
    EXPECT_EQ(call.filter, (std::vector<std::string>{"Text files", "*.txt", "Binary files", "*.bin"}));
    EXPECT_EQ(call.title, "Patch file");
    EXPECT_EQ(call.initialFolder, tree_.Root());
    EXPECT_EQ(call.defaultExtension, "pch");
    EXPECT_EQ(call.bufferSize, 65521u);
    EXPECT_TRUE(call.chosen);
    EXPECT_FALSE(script.FileDialogs()[1].chosen);
    EXPECT_EQ(os::testing::TopLevelWindows().size(), 1u);  // no dialog was shown
}

TEST_F(FileDialogTest, LooksLikeADialog) {
    Script({Press(VK_TAB), Press(VK_DOWN), [](Hwnd d) {
                os::testing::RunUntilIdle();
                const Surface* s = os::testing::ClientPixels(d);
                ASSERT_NE(s, nullptr);
                os::testing::SavePng(*s, os::testing::PicturePath("file_dialog.png"));
                // The selected first row is highlighted (dark blue behind white text).
                const POINT row = RowPoint(0);
                int highlight = 0;
                for (int x = row.x - 40; x < row.x + 40; ++x) highlight += os::testing::PixelAt(*s, x, row.y - 5) == 0x800000u;
                EXPECT_GT(highlight, 40);
                EXPECT_EQ(os::testing::PixelAt(*s, 3, 3), 0xC0C0C0u);
                os::testing::PressKey(VK_ESCAPE);
            }});
    EXPECT_FALSE(GetOpenFileName(&request_));
}

}  // namespace
}  // namespace os::test
