// The file dialogs on the headless backend, driven with keys, clicks and the wheel as
// a user would, and answered by a script where the caller's side is under test.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/SysColors.h"
#include "platform/dialogs/DialogLook.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/FileDialogLayout.h"
#include "platform/dialogs/FileDialogWindow.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/ScrollBar.h"
#include "platform/dialogs/Testing.h"
#include "platform/gdi/Testing.h"
#include "tests/platform/dialogs/DialogFixture.h"
#include "tests/platform/dialogs/TempTree.h"

namespace os::test {
namespace {

constexpr char kTextFilter[] = "Text files\0*.txt\0Binary files\0*.bin\0";  // and the final empty string

// An environment variable set for the length of a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_.empty()) {
            unsetenv(name_);
        } else {
            setenv(name_, old_.c_str(), 1);
        }
    }

private:
    const char* name_;
    std::string old_;
};

POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

Step ClickAt(POINT p) {
    return [p](Hwnd d) { os::testing::Click(d, p); };
}

class FileDialogTest : public DialogTest {
protected:
    FileDialogTest()
        : tree_{"beta.txt", "Alpha.TXT", "gamma.bin", "sub/inner.txt", "zeta/"},
          home_{"Desktop/", "projects/plan.txt", ".config/gtk-3.0/"},
          homeEnv_("HOME", home_.Root()),
          configEnv_("XDG_CONFIG_HOME", home_ / ".config") {
        std::memset(buffer_, 0, sizeof buffer_);
        request_.owner = Owner();
        request_.filter = kTextFilter;
        request_.filterIndex = 1;
        request_.file = buffer_;
        request_.maxFile = sizeof buffer_;
        request_.initialDir = tree_.Root().c_str();
        // The flags of the program's own dialogs by default.
        request_.flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
        // The places list the folder the program runs in.
        oldFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(tree_.Root());
        detail::FileDialogWindow::ForgetSize();
    }
    ~FileDialogTest() override {
        std::filesystem::current_path(oldFolder_);
        detail::FileDialogWindow::ForgetSize();
    }

    std::string Chosen() const { return buffer_; }
    bool Open() { return GetOpenFileName(&request_); }
    // Another dialog, without the name the last one chose.
    bool OpenAgain() {
        buffer_[0] = 0;
        return Open();
    }
    detail::FileDialogLayout Layout(SIZE client = SIZE{}) const {
        return detail::LayOutFileDialog(font_, client.cx > 0 ? client : detail::DefaultFileDialogSize(font_));
    }
    // The centre of the list row shown at `index` (the first row is 0).
    POINT RowPoint(int index) const { return Centre(Layout().Row(index)); }

    detail::DialogFont font_;
    TempTree tree_;
    TempTree home_;
    ScopedEnv homeEnv_;
    ScopedEnv configEnv_;
    std::filesystem::path oldFolder_;
    char buffer_[65521];
    OPENFILENAME request_;
};

// With the "*.txt" filter the list shows: sub, zeta, Alpha.TXT, beta.txt. The list
// has the keyboard when an open dialog starts without a name.

TEST_F(FileDialogTest, TypingInTheListFindsEntriesAndEnterOpensThem) {
    Script({Type("s"), Press(VK_RETURN),  // into "sub"
            Type("in"), Press(VK_RETURN)});
    ASSERT_TRUE(Open());
    EXPECT_EQ(Chosen(), tree_ / "sub/inner.txt");
    EXPECT_EQ(request_.filterIndex, 1u);
    EXPECT_TRUE(IsWindowEnabled(Owner()));

    // Letters typed after a pause start a new search: without it "zb" finds nothing
    // and "zeta" stays selected. Escape first ends a search, then the dialog.
    Script({Type("z"), [](Hwnd) { os::testing::AdvanceTime(detail::kTypeAheadPauseMs + 10); }, Type("b"),
            Press(VK_RETURN)});
    ASSERT_TRUE(OpenAgain());
    EXPECT_EQ(Chosen(), tree_ / "beta.txt");
    Script({Type("Al"), Press(VK_ESCAPE), Type("b"), Press(VK_RETURN)});
    ASSERT_TRUE(OpenAgain());
    EXPECT_EQ(Chosen(), tree_ / "beta.txt");
}

TEST_F(FileDialogTest, BackspaceOnlyEditsTextAndAltUpGoesUp) {
    const std::string sub = tree_ / "sub";
    request_.initialDir = sub.c_str();
    request_.filterIndex = 2;
    Script({
        Type("x"), Press(VK_BACK), Press(VK_BACK), Press(VK_BACK),  // the search, then nothing
        Press(VK_TAB),                                              // to the name field
        Press(VK_BACK), Press(VK_BACK), Type("gamma"), Press(VK_BACK), Press(VK_BACK),
        Chord(VK_MENU, VK_UP),                                      // still in "sub" until here
        Type("ma.bin"), Press(VK_RETURN),
    });
    ASSERT_TRUE(Open());
    EXPECT_EQ(Chosen(), tree_ / "gamma.bin");
    EXPECT_EQ(request_.filterIndex, 2u);
}

TEST_F(FileDialogTest, SlashTildeAndCtrlLEnterAPathWithTabCompletion) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::string chosen;
    };
    const Case cases[] = {
        {"a '/' typed in the list", {Type(tree_ / "sub/inner.txt"), Press(VK_RETURN)}, tree_ / "sub/inner.txt"},
        {"'~' and Tab twice",
         {Type("~/pro"), Press(VK_TAB), Type("pl"), Press(VK_TAB), Press(VK_RETURN)},
         home_ / "projects/plan.txt"},
        {"Ctrl+L: the folder shown, selected", {Chord(VK_CONTROL, 'L'), Press(VK_END), Type("sub/inner.txt"), Press(VK_RETURN)},
         tree_ / "sub/inner.txt"},
        {"Ctrl+L, then a name replaces the folder", {Chord(VK_CONTROL, 'L'), Type("beta.txt"), Press(VK_RETURN)},
         tree_ / "beta.txt"},
        {"a typed folder goes there", {Type("~/projects"), Press(VK_RETURN), Chord(VK_SHIFT, VK_TAB), Press(VK_DOWN),
                                       Press(VK_RETURN)},
         home_ / "projects/plan.txt"},
    };
    for (const Case& c : cases) {
        Script(c.steps);
        ASSERT_TRUE(OpenAgain()) << c.what;
        EXPECT_EQ(Chosen(), c.chosen) << c.what;
    }
}

TEST_F(FileDialogTest, CtrlHShowsHiddenFiles) {
    std::ofstream(tree_ / ".secret.txt") << "x";
    Script({
        Type("."), Press(VK_RETURN),  // nothing found, nothing chosen
        Press(VK_ESCAPE),             // ends the search
        Chord(VK_CONTROL, 'H'), Type("."), Press(VK_RETURN),
    });
    ASSERT_TRUE(Open());
    EXPECT_EQ(Chosen(), tree_ / ".secret.txt");
    EXPECT_EQ(StepsRun(), 6);
}

TEST_F(FileDialogTest, ClickedHeadingsSortTheList) {
    const TempTree files{"a.txt", "b.txt", "c.txt", "folder/"};
    std::ofstream(files / "a.txt") << std::string(300, 'a');
    std::ofstream(files / "b.txt") << std::string(2000, 'b');
    std::ofstream(files / "c.txt") << std::string(10, 'c');
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(files / "a.txt", now);
    std::filesystem::last_write_time(files / "b.txt", now - std::chrono::hours(48));
    std::filesystem::last_write_time(files / "c.txt", now - std::chrono::hours(24));
    request_.initialDir = files.Root().c_str();
    const detail::FileDialogLayout l = Layout();
    const POINT size = Centre(l.Heading(detail::SortColumn::Size));
    const POINT modified = Centre(l.Heading(detail::SortColumn::Modified));
    struct Case {
        std::vector<Step> steps;
        const char* chosen;  // the last entry: folders stay first
    };
    const Case cases[] = {
        {{}, "c.txt"},
        {{ClickAt(size)}, "b.txt"},                  // the largest last
        {{ClickAt(size), ClickAt(size)}, "c.txt"},   // the same heading again: the smallest last
        {{ClickAt(modified)}, "a.txt"},              // the newest last
    };
    for (const Case& c : cases) {
        std::vector<Step> steps = c.steps;
        steps.push_back(Press(VK_END));
        steps.push_back(Press(VK_RETURN));
        Script(steps);
        ASSERT_TRUE(OpenAgain());
        EXPECT_EQ(Chosen(), files / c.chosen) << c.steps.size();
    }
}

TEST_F(FileDialogTest, TheWheelAndTheThumbScrollTheList) {
    std::vector<std::string> names;
    for (int i = 1; i <= 60; ++i) names.push_back("f" + std::to_string(i) + ".txt");
    const TempTree many{};
    for (const std::string& n : names) std::ofstream(many / n) << n;
    request_.initialDir = many.Root().c_str();
    const detail::FileDialogLayout l = Layout();
    const detail::ScrollBar bar(l.scrollBar, 60, l.visibleRows, 0);
    const POINT thumb = Centre(bar.Thumb());
    const POINT inList = RowPoint(2);
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::string chosen;
    };
    const Case cases[] = {
        // Two notches towards the user: six rows further down.
        {"wheel", {[inList](Hwnd d) { os::testing::MouseWheel(d, inList, -2); }, ClickAt(RowPoint(0))}, "f7.txt"},
        {"wheel back", {[inList](Hwnd d) { os::testing::MouseWheel(d, inList, -2); },
                        [inList](Hwnd d) { os::testing::MouseWheel(d, inList, 1); }, ClickAt(RowPoint(0))}, "f4.txt"},
        // Dragged past the end of the track: the last rows.
        {"thumb", {[thumb](Hwnd d) { os::testing::MouseDown(d, thumb); },
                   [thumb](Hwnd d) {
                       os::testing::MouseMove(d, POINT{thumb.x + 30, thumb.y + 1000});
                       os::testing::MouseUp(d, POINT{thumb.x + 30, thumb.y + 1000});
                   },
                   ClickAt(RowPoint(l.visibleRows - 1))}, "f60.txt"},
        // A press below the thumb pages on; one on the down arrow moves a row.
        {"page and arrow", {ClickAt(POINT{thumb.x, bar.Track().bottom - 2}), ClickAt(Centre(bar.DownArrow())),
                            ClickAt(RowPoint(0))}, "f" + std::to_string(l.visibleRows + 1) + ".txt"},
    };
    for (const Case& c : cases) {
        std::vector<Step> steps = c.steps;
        steps.push_back(Press(VK_RETURN));
        Script(steps);
        ASSERT_TRUE(OpenAgain()) << c.what;
        EXPECT_EQ(Chosen(), many / c.chosen) << c.what;
    }
}

TEST_F(FileDialogTest, SaveModeStartsWithTheProposedNameSelected) {
    std::strcpy(buffer_, "proposed.pch");
    request_.flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    std::string title;
    Script({[&title](Hwnd d) {
                char text[64] = {};
                GetWindowText(d, text, sizeof text);
                title = text;
            },
            Press(VK_RETURN)});
    ASSERT_TRUE(GetSaveFileName(&request_));
    EXPECT_EQ(Chosen(), tree_ / "proposed.pch");
    EXPECT_EQ(title, "Save As");

    // Typing replaces the whole proposal; Shift+Home selects what was typed.
    std::strcpy(buffer_, "proposed.pch");
    Script({Type("mine.pch"), Chord(VK_SHIFT, VK_HOME), Type("x.pch"), Press(VK_RETURN)});
    ASSERT_TRUE(GetSaveFileName(&request_));
    EXPECT_EQ(Chosen(), tree_ / "x.pch");
}

TEST_F(FileDialogTest, AFolderThatCannotBeOpenedSaysWhy) {
    std::filesystem::create_directory(tree_ / "gone");
    os::testing::DialogScript script;
    script.AnswerMessageBox(IDOK);
    Script({Type("go"),
            [this](Hwnd) { std::filesystem::remove(tree_ / "gone"); },
            Press(VK_RETURN),  // refused with the reason; the dialog stays where it was
            Press(VK_ESCAPE), Type("b"), Press(VK_RETURN)});
    ASSERT_TRUE(Open());
    EXPECT_EQ(Chosen(), tree_ / "beta.txt");
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_EQ(script.MessageBoxes()[0].text,
              tree_ / "gone" + "\rThis folder cannot be opened: No such file or directory.");
}

TEST_F(FileDialogTest, PlacesLeadHomeToTheDesktopBookmarksAndTheRoot) {
    std::ofstream(home_ / ".config/gtk-3.0/bookmarks") << "file://" << tree_ / "sub" << " Work\nsftp://host/x\n";
    const detail::FileDialogLayout l = Layout();
    auto place = [&l](int i) { return ClickAt(Centre(l.PlaceRow(i))); };
    // Home, the folder the program runs in, Desktop, "Work", File system.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::string chosen;
    };
    const Case cases[] = {
        {"Home", {place(0), Press(VK_TAB), Type("pro"), Press(VK_RETURN), Type("p"), Press(VK_RETURN)},
         home_ / "projects/plan.txt"},
        {"a bookmark", {place(3), Press(VK_TAB), Type("i"), Press(VK_RETURN)}, tree_ / "sub/inner.txt"},
        {"by keyboard", {Chord(VK_SHIFT, VK_TAB), Press(VK_HOME), Press(VK_DOWN), Press(VK_DOWN), Press(VK_DOWN),
                         Press(VK_RETURN), Press(VK_TAB), Type("i"), Press(VK_RETURN)}, tree_ / "sub/inner.txt"},
        {"Alt+Home", {Chord(VK_MENU, VK_HOME), Type("pro"), Press(VK_RETURN), Type("p"), Press(VK_RETURN)},
         home_ / "projects/plan.txt"},
    };
    for (const Case& c : cases) {
        Script(c.steps);
        ASSERT_TRUE(OpenAgain()) << c.what;
        EXPECT_EQ(Chosen(), c.chosen) << c.what;
    }
    // The root: the list then holds the system's folders.
    Script({place(4), [](Hwnd) { os::testing::PressKey(VK_ESCAPE); }});
    EXPECT_FALSE(OpenAgain());
}

TEST_F(FileDialogTest, AResizedDialogLaysOutAnewAndTheNextOpensAtThatSize) {
    const SIZE bigger{900, 600};
    const detail::FileDialogLayout l = Layout(bigger);
    SIZE reopened{};
    Script({[&](Hwnd d) {
                RECT w, c;
                GetWindowRect(d, &w);
                GetClientRect(d, &c);
                os::testing::UserMovesWindow(d, RECT{w.left, w.top, w.right + bigger.cx - c.right,
                                                     w.bottom + bigger.cy - c.bottom});
            },
            // Cancel where it now is.
            ClickAt(Centre(l.cancelButton))});
    EXPECT_FALSE(Open());
    EXPECT_EQ(StepsRun(), 2);
    EXPECT_GT(l.visibleRows, Layout().visibleRows);

    // Made as small as can be, it keeps the size at which every part shows.
    SIZE smallest{};
    Script({[&](Hwnd d) {
                RECT c;
                GetClientRect(d, &c);
                reopened = SIZE{c.right, c.bottom};
                RECT w;
                GetWindowRect(d, &w);
                os::testing::UserMovesWindow(d, RECT{w.left, w.top, w.left + 50, w.top + 40});
            },
            [&](Hwnd d) {
                RECT c;
                GetClientRect(d, &c);
                smallest = SIZE{c.right, c.bottom};
                os::testing::PressKey(VK_ESCAPE);
            }});
    EXPECT_FALSE(Open());
    EXPECT_EQ(reopened.cx, bigger.cx);
    EXPECT_EQ(reopened.cy, bigger.cy);
    const SIZE least = detail::MinimumFileDialogSize(font_);
    EXPECT_EQ(smallest.cx, least.cx);
    EXPECT_EQ(smallest.cy, least.cy);
}

TEST_F(FileDialogTest, APathInTheBufferChoosesTheFolderAndTheName) {
    std::strcpy(buffer_, (tree_ / "sub/inner.txt").c_str());
    request_.initialDir = nullptr;
    Script({Press(VK_RETURN)});
    ASSERT_TRUE(Open());
    EXPECT_EQ(Chosen(), tree_ / "sub/inner.txt");
}

TEST_F(FileDialogTest, ListKeysEnterAFolderAndChooseAFileThere) {
    Script({
        Press(VK_DOWN), Press(VK_RETURN),  // the first entry, "sub"
        Press(VK_DOWN), Press(VK_RETURN),  // "inner.txt"
    });
    ASSERT_TRUE(Open());
    EXPECT_EQ(Chosen(), tree_ / "sub/inner.txt");

    // Folders first, then files by name without regard to letter case.
    Script({Press(VK_END), Press(VK_UP), Press(VK_RETURN)});
    ASSERT_TRUE(OpenAgain());
    EXPECT_EQ(Chosen(), tree_ / "Alpha.TXT");
}

TEST_F(FileDialogTest, EscapeCancels) {
    std::strcpy(buffer_, "start.txt");
    Script({Type("x"), Press(VK_ESCAPE)});
    EXPECT_FALSE(Open());
    EXPECT_EQ(StepsRun(), 2);
}

TEST_F(FileDialogTest, TheUpButtonAndATypedFolderMoveBetweenFolders) {
    const std::string sub = tree_ / "sub";
    request_.initialDir = sub.c_str();
    Script({
        ClickAt(Centre(Layout().upButton)),
        Press(VK_TAB), Type("sub"), Press(VK_RETURN),  // back into "sub" by its name
        Type("inner.txt"), Press(VK_RETURN),
    });
    ASSERT_TRUE(Open());
    EXPECT_EQ(Chosen(), tree_ / "sub/inner.txt");
}

TEST_F(FileDialogTest, ClickSelectsAndDoubleClickOpensFoldersAndChoosesFiles) {
    Script({
        // A click on "beta.txt" puts its name in the name field.
        ClickAt(RowPoint(3)),
        // A double click on "sub" enters it; its first row is then "inner.txt".
        [this](Hwnd d) {
            os::testing::Click(d, RowPoint(0));
            os::testing::Click(d, RowPoint(0));
        },
        [this](Hwnd d) {
            os::testing::Click(d, RowPoint(0));
            os::testing::Click(d, RowPoint(0));
        },
    });
    ASSERT_TRUE(Open());
    EXPECT_EQ(Chosen(), tree_ / "sub/inner.txt");
    EXPECT_EQ(StepsRun(), 3);
}

TEST_F(FileDialogTest, AClickedFileIsChosenWithTheOkButton) {
    Script({ClickAt(RowPoint(3)), ClickAt(Centre(Layout().okButton))});
    ASSERT_TRUE(Open());
    EXPECT_EQ(Chosen(), tree_ / "beta.txt");
}

TEST_F(FileDialogTest, TheFilterDecidesWhichFilesAreListed) {
    Script({
        Press(VK_TAB), Press(VK_TAB),  // to the filter
        Press(VK_DOWN),                // "Binary files"
        // Round to the list: OK, Cancel, the places, the list.
        Press(VK_TAB), Press(VK_TAB), Press(VK_TAB), Press(VK_TAB),
        Press(VK_END), Press(VK_RETURN),
    });
    ASSERT_TRUE(Open());
    EXPECT_EQ(Chosen(), tree_ / "gamma.bin");
    EXPECT_EQ(request_.filterIndex, 2u);
}

TEST_F(FileDialogTest, MissingFileIsRefusedWhileTheDialogStaysOpen) {
    os::testing::DialogScript script;
    script.AnswerMessageBox(IDOK);
    Script({Press(VK_TAB), Type("missing.txt"), Press(VK_RETURN),
            [](Hwnd d) {
                EXPECT_TRUE(IsWindow(d));
                os::testing::PressKey(VK_ESCAPE);
            }});
    EXPECT_FALSE(Open());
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
        // The name field has the keyboard in a save dialog; in an open one it is
        // next after the list.
        std::vector<Step> steps;
        if (!c.save) steps.push_back(Press(VK_TAB));
        steps.push_back(Type(c.typed));
        steps.push_back(Press(VK_RETURN));
        Script(steps);
        ASSERT_TRUE(c.save ? GetSaveFileName(&request_) : Open()) << c.typed;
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
    Script({Type("beta.txt"), Press(VK_RETURN), Press(VK_ESCAPE), Press(VK_ESCAPE)});
    EXPECT_FALSE(Open());
    EXPECT_EQ(script.MessageBoxes().size(), 1u);
    script.AnswerFileDialog("/a/path/longer/than/sixteen");
    EXPECT_FALSE(Open());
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
    EXPECT_FALSE(Open());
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
    // A long name, one that is no valid UTF-8, a large file: cut in the middle, shown
    // with a replacement character, sized in MB.
    std::ofstream(tree_ / "a rather long name of a file that goes on and on until the column ends, version 2.txt") << "x";
    std::ofstream(tree_ / "caf\xE9 menu.txt") << "x";
    std::filesystem::resize_file(tree_ / "beta.txt", 12'345'678);
    Script({Press(VK_DOWN), Type("s"), [this](Hwnd d) {
                os::testing::RunUntilIdle();
                const Surface* s = os::testing::ClientPixels(d);
                ASSERT_NE(s, nullptr);
                os::testing::SavePng(*s, os::testing::PicturePath("file_dialog.png"));
                // The first row, "sub", is selected: dark blue behind white text,
                // across the row; the type-ahead box shows in the list's corner.
                const POINT row = RowPoint(0);
                int highlight = 0;
                for (int x = row.x - 40; x < row.x + 40; ++x) highlight += os::testing::PixelAt(*s, x, row.y - 5) == 0x800000u;
                EXPECT_GT(highlight, 40);
                EXPECT_EQ(os::testing::PixelAt(*s, 3, 3), 0xC0C0C0u);
                os::testing::PressKey(VK_ESCAPE);
                os::testing::PressKey(VK_ESCAPE);
            }});
    EXPECT_FALSE(Open());
}

}  // namespace
}  // namespace os::test
