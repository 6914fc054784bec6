// The message box on the headless backend: answers by key and by mouse, its place,
// its size from its text, its look, and the script that answers it in tests.
#include <string>

#include "platform/base/SysColors.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxLayout.h"
#include "platform/dialogs/Testing.h"
#include "platform/gdi/Testing.h"
#include "platform/window/SystemAccess.h"
#include "tests/platform/dialogs/DialogFixture.h"

namespace os::test {
namespace {

using MessageBoxTest = DialogTest;

// Where the box's buttons are, laid out as the box itself does it.
RECT ButtonRect(const std::string& text, int count, int index) {
    const detail::DialogFont font;
    return detail::LayOutMessageBox(text, count, SIZE{1024, 768}, font).buttons[static_cast<std::size_t>(index)];
}

POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST_F(MessageBoxTest, ShowsCaptionOverDisabledOwnerAndEnterAnswersOk) {
    Hwnd box;
    RECT boxRect;
    Script({[&](Hwnd dialog) {
        box = dialog;
        GetWindowRect(dialog, &boxRect);
        const auto windows = os::testing::TopLevelWindows();
        ASSERT_EQ(windows.size(), 2u);
        EXPECT_EQ(windows[1].title, "Report");
        EXPECT_EQ(windows[1].state.owner, Owner());
        EXPECT_FALSE(IsWindowEnabled(Owner()));
        os::testing::PressKey(VK_RETURN);
    }});
    EXPECT_EQ(MessageBox(Owner(), "Done.", "Report", MB_OK), IDOK);
    EXPECT_EQ(StepsRun(), 1);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindowEnabled(Owner()));
    EXPECT_EQ(GetActiveWindow(), Owner());

    // Centred over the owner's window rectangle (100, 50, 700, 550).
    EXPECT_NEAR((boxRect.left + boxRect.right) / 2, 400, 1);
    EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, 300, 1);
}

TEST_F(MessageBoxTest, KeysAnswerAYesNoBox) {
    struct Case {
        const char* what;
        unsigned type;
        std::vector<Step> keys;
        int answer;
    };
    const Case cases[] = {
        {"Enter presses Yes", MB_YESNO, {Press(VK_RETURN)}, IDYES},
        {"Enter presses the second default", MB_YESNO | MB_DEFBUTTON2, {Press(VK_RETURN)}, IDNO},
        {"Tab moves to No", MB_YESNO, {Press(VK_TAB), Press(VK_RETURN)}, IDNO},
        {"Tab wraps round", MB_YESNO, {Press(VK_TAB), Press(VK_TAB), Press(VK_SPACE)}, IDYES},
        {"Right arrow moves to No", MB_YESNO, {Press(VK_RIGHT), Press(VK_SPACE)}, IDNO},
        {"N answers No", MB_YESNO, {Press('N')}, IDNO},
        {"Y answers Yes from No", MB_YESNO | MB_DEFBUTTON2, {Press('Y')}, IDYES},
        {"Escape answers No", MB_YESNO, {Press(VK_ESCAPE)}, IDNO},
        {"closing answers No", MB_YESNO, {[](Hwnd d) { os::testing::UserCloses(d); }}, IDNO},
        {"Escape answers OK", MB_OK, {Press(VK_ESCAPE)}, IDOK},
        {"Y does nothing in an OK box", MB_OK, {Press('Y'), Press(VK_RETURN)}, IDOK},
    };
    for (const Case& c : cases) {
        Script(c.keys);
        EXPECT_EQ(MessageBox(Owner(), "Replace it?", "Question", c.type), c.answer) << c.what;
        EXPECT_EQ(StepsRun(), static_cast<int>(c.keys.size())) << c.what;
    }
}

TEST_F(MessageBoxTest, HeldEnterFromBeforeDoesNotPressAButton) {
    // Enter went down in the owner and is held: its repeats reach the box.
    os::testing::KeyDown(VK_RETURN);
    os::testing::RunUntilIdle();
    Script({[](Hwnd) { os::testing::KeyRepeat(VK_RETURN); }, [](Hwnd) { os::testing::KeyUp(VK_RETURN); },
            Press(VK_TAB), Press(VK_RETURN)});
    EXPECT_EQ(MessageBox(Owner(), "Replace it?", "Question", MB_YESNO), IDNO);
    EXPECT_EQ(StepsRun(), 4);
}

TEST_F(MessageBoxTest, MouseClickAnswersOnlyWhenReleasedOverTheButton) {
    const std::string text = "Replace it?";
    const POINT yes = Centre(ButtonRect(text, 2, 0));
    const POINT no = Centre(ButtonRect(text, 2, 1));
    Script({
        // Pressed on Yes, released away from it: nothing.
        [&](Hwnd d) {
            os::testing::MouseDown(d, yes);
            os::testing::MouseMove(d, POINT{2, 2});
            os::testing::MouseUp(d, POINT{2, 2});
        },
        [&](Hwnd d) { os::testing::Click(d, no); },
    });
    EXPECT_EQ(MessageBox(Owner(), text, "Question", MB_YESNO), IDNO);
    EXPECT_EQ(StepsRun(), 2);
}

TEST_F(MessageBoxTest, SizeFollowsTheLinesOfTheText) {
    auto sizeOf = [&](const std::string& text) {
        RECT r;
        Script({[&](Hwnd d) {
            GetClientRect(d, &r);
            os::testing::PressKey(VK_RETURN);
        }});
        MessageBox(Owner(), text, "Lines", MB_OK);
        return r;
    };
    const detail::DialogFont font;
    const RECT one = sizeOf("First line");
    const RECT three = sizeOf("First line\rSecond line\rThird");
    EXPECT_EQ(three.Height() - one.Height(), 2 * font.LineHeight());

    // A long text is wrapped to at most half the screen's width (plus margins).
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "word ";
    const RECT wrapped = sizeOf(longText);
    EXPECT_LE(wrapped.Width(), 512 + 2 * 14);
    EXPECT_GT(wrapped.Height(), one.Height() + font.LineHeight());
}

TEST(MessageTextWrap, BreaksAtCharacter13AndWrapsLongLines) {
    const detail::DialogFont font;
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"one\rtwo", {"one", "two"}},
        {"one\r\ntwo\nthree", {"one", "two", "three"}},
        {"ends\r", {"ends", ""}},
        {"a  b", {"a  b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(detail::WrapMessageText(c.text, 500, font), c.lines) << c.text;

    const int width = font.Width("aaaa bbbb");
    EXPECT_EQ(detail::WrapMessageText("aaaa bbbb cccc dddd", width, font),
              (std::vector<std::string>{"aaaa bbbb", "cccc dddd"}));
    // A word wider than the line is broken between characters, never inside one.
    const std::string path = "/very/long/path/\xC3\xA9\xC3\xA9\xC3\xA9/without/spaces/in/it";
    const auto lines = detail::WrapMessageText(path, font.Width("/very/long/"), font);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(font.Width(l), font.Width("/very/long/")) << l;
        EXPECT_NE(static_cast<unsigned char>(l.front()) & 0xC0, 0x80u) << l;
        joined += l;
    }
    EXPECT_EQ(joined, path);
}

TEST(MessageTextWrap, PathsWrapAfterASlashBeforeBreakingAWord) {
    const detail::DialogFont font;
    struct Case {
        std::string text;
        std::string widthOf;  // the line width: the width of this text
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"/home/user/projects/release/v2.pat", "/home/user/projects/rel", {"/home/user/projects/", "release/v2.pat"}},
        {"Cannot open /srv/data/old.bin now", "Cannot open /srv/da",
         {"Cannot open /srv/", "data/old.bin now"}},
        // A slash ends a piece; the spaces after a word still stay with it.
        {"a/b c/d", "a/b c/", {"a/b c/", "d"}},
        // Without a slash or a space in reach, the piece is broken between characters.
        {"/abcdefghijklmnop", "abcdefgh", {"/", "abcdefgh", "ijklmnop"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detail::WrapMessageText(c.text, font.Width(c.widthOf), font), c.lines) << c.text;
    }
}

// A path far too long for the room is cut in its middle, where an ellipsis stands,
// and the text around it stays whole.
TEST(MessageTextWrap, TooLongAPathIsCutInTheMiddle) {
    const detail::DialogFont font;
    std::string path = "/start";
    while (path.size() < 3500) path += "/folder" + std::to_string(path.size());
    path += "/end-of-it.pat";
    const std::string text = "Cannot open the file\r" + path + "\rCheck the name.";
    const int width = 400;
    const int maxLines = 12;
    const std::vector<std::string> lines = detail::FitMessageText(text, width, maxLines, font);
    ASSERT_LE(lines.size(), 12u);
    EXPECT_GE(lines.size(), 10u) << "the room is used, not cut far short";
    EXPECT_EQ(lines.front(), "Cannot open the file");
    EXPECT_EQ(lines.back(), "Check the name.");
    std::string middle;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_LE(font.Width(lines[i]), width) << lines[i];
        middle += lines[i];
    }
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::size_t cut = middle.find(ellipsis);
    ASSERT_NE(cut, std::string::npos) << middle;
    const std::string head = middle.substr(0, cut);
    const std::string tail = middle.substr(cut + ellipsis.size());
    EXPECT_EQ(path.substr(0, head.size()), head);
    EXPECT_EQ(path.substr(path.size() - tail.size()), tail);
    EXPECT_NEAR(static_cast<double>(head.size()), static_cast<double>(tail.size()), 2.0) << "cut in the middle";

    // A text that fits is left alone.
    EXPECT_EQ(detail::FitMessageText("one\rtwo", width, 2, font), (std::vector<std::string>{"one", "two"}));
    // More paragraphs than lines: the first and last lines around an ellipsis line.
    std::string many;
    for (int i = 0; i < 100; ++i) many += (i ? "\r" : "") + std::string("line ") + std::to_string(i);
    EXPECT_EQ(detail::FitMessageText(many, width, 5, font),
              (std::vector<std::string>{"line 0", "line 1", ellipsis, "line 98", "line 99"}));
}

// The box with a text too long even for the whole screen still fits on it, OK
// button and all.
TEST_F(MessageBoxTest, AVeryLongMessageStaysOnTheScreen) {
    std::string path;
    while (path.size() < 8000) path += "/some folder name";
    RECT box, client, screen{0, 0, 1024, 768};
    Script({[&](Hwnd d) {
        GetWindowRect(d, &box);
        GetClientRect(d, &client);
        os::testing::PressKey(VK_RETURN);
    }});
    EXPECT_EQ(MessageBox(Owner(), "Cannot write\r" + path, "Patch", MB_OK), IDOK);
    RECT inside;
    IntersectRect(&inside, &box, &screen);
    EXPECT_TRUE(EqualRect(&inside, &box)) << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    const detail::DialogFont font;
    // The box's own layout, for the room the screen leaves inside a dialog's frame.
    const RECT in = detail::FrameInsets(WS_POPUP | WS_CAPTION | WS_SYSMENU);
    const SIZE room{1024 - in.left - in.right, 768 - in.top - in.bottom};
    const detail::MessageBoxLayout layout = detail::LayOutMessageBox("Cannot write\r" + path, 1, room, font);
    EXPECT_EQ(layout.client.cy, client.Height());
    EXPECT_LE(layout.buttons[0].bottom, client.bottom);
    std::string shown;
    for (const std::string& line : layout.lines) shown += line;
    EXPECT_NE(shown.find("\xE2\x80\xA6"), std::string::npos) << "cut with an ellipsis";
    EXPECT_GT(client.Height(), 600) << "a long text uses the height it has";
}

// With two monitors side by side the box comes up on one of them, never on the seam:
// the owner's (the one showing most of it), or the pointer's without an owner, and
// its size is bounded by that monitor.
TEST_F(MessageBoxTest, ComesUpOnTheMonitorOfItsOwnerOrOfThePointer) {
    const RECT left{0, 0, 1024, 768}, right{1024, 0, 1824, 600};
    os::testing::Backend().SetMonitors({left, right}, POINT{1500, 300});
    auto boxRect = [&](Hwnd owner, const std::string& text) {
        RECT r{};
        Script({[&](Hwnd d) {
            GetWindowRect(d, &r);
            os::testing::PressKey(VK_RETURN);
        }});
        MessageBox(owner, text, "Where", MB_OK);
        return r;
    };
    auto inside = [](const RECT& r, const RECT& m) {
        RECT both;
        return IntersectRect(&both, &r, &m) && EqualRect(&both, &r);
    };

    // The owner mostly on the left monitor, near the seam: centred over it the box
    // would cross into the right one, so it is kept at the left monitor's edge.
    SetWindowPos(Owner(), Hwnd{}, 800, 50, 300, 500, SWP_NOZORDER);
    const RECT nearSeam = boxRect(Owner(), "Saved.");
    EXPECT_TRUE(inside(nearSeam, left)) << nearSeam.left << "," << nearSeam.top << "," << nearSeam.right;
    EXPECT_EQ(nearSeam.right, 1024);
    EXPECT_NEAR((nearSeam.top + nearSeam.bottom) / 2, 300, 1) << "still centred on the owner vertically";

    // Without an owner: centred on the pointer's monitor.
    const RECT alone = boxRect(Hwnd{}, "Saved.");
    EXPECT_TRUE(inside(alone, right));
    EXPECT_NEAR((alone.left + alone.right) / 2, 1424, 1);
    EXPECT_NEAR((alone.top + alone.bottom) / 2, 300, 1);

    // A long text fills at most the smaller monitor it comes up on.
    std::string path;
    while (path.size() < 8000) path += "/some folder name";
    const RECT tall = boxRect(Hwnd{}, path);
    EXPECT_TRUE(inside(tall, right)) << tall.left << "," << tall.top << "," << tall.right << "," << tall.bottom;
    EXPECT_GT(tall.Height(), 500);
}

TEST_F(MessageBoxTest, ClassicLook) {
    const std::string text = "Replace it?";
    const RECT yes = ButtonRect(text, 2, 0);
    const RECT no = ButtonRect(text, 2, 1);
    Script({[&](Hwnd d) {
        os::testing::RunUntilIdle();  // painted
        const Surface* s = os::testing::ClientPixels(d);
        ASSERT_NE(s, nullptr);
        os::testing::SavePng(*s, os::testing::PicturePath("message_box.png"));
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(os::testing::PixelAt(*s, 2, 2), face);
        // The default button (Yes) has a black frame, then the white bevel.
        EXPECT_EQ(os::testing::PixelAt(*s, yes.left, yes.top + 5), 0x000000u);
        EXPECT_EQ(os::testing::PixelAt(*s, yes.left + 1, yes.top + 5), 0xFFFFFFu);
        EXPECT_EQ(os::testing::PixelAt(*s, yes.right - 2, yes.top + 5), GetSysColor(COLOR_3DDKSHADOW));
        // The other button: the white bevel at its edge, the shadow inside the dark edge.
        EXPECT_EQ(os::testing::PixelAt(*s, no.left, no.top + 5), 0xFFFFFFu);
        EXPECT_EQ(os::testing::PixelAt(*s, no.right - 2, no.top + 5), GetSysColor(COLOR_BTNSHADOW));
        // The focus rectangle: every other pixel of a frame 4 pixels inside is inverted.
        int dotted = 0;
        for (int x = yes.left + 4; x < yes.right - 4; ++x) dotted += os::testing::PixelAt(*s, x, yes.top + 4) != face;
        EXPECT_NEAR(dotted, (yes.Width() - 8) / 2, 1);
        // Some text is drawn in the text area, none outside it at the top margin.
        int dark = 0;
        for (int y = 16; y < 32; ++y) {
            for (int x = 14; x < 100; ++x) dark += os::testing::PixelAt(*s, x, y) == 0x000000u;
        }
        EXPECT_GT(dark, 10);
        EXPECT_TRUE(os::testing::CheckRect(*s, RECT{0, 0, s->Width(), 12}, face));
        os::testing::PressKey(VK_ESCAPE);
    }});
    MessageBox(Owner(), text, "Look", MB_YESNO);
}

TEST_F(MessageBoxTest, ScriptAnswersWithoutShowingAndRecordsEveryBox) {
    os::testing::DialogScript script;
    script.AnswerMessageBox(IDYES);
    EXPECT_EQ(MessageBox(Owner(), "First", "One", MB_YESNO), IDYES);
    EXPECT_EQ(os::testing::TopLevelWindows().size(), 1u);  // only the owner ever existed

    // Without a waiting answer the box is shown and driven as usual.
    Script({Press(VK_RETURN)});
    EXPECT_EQ(MessageBox(Hwnd{}, "Second", "Two", MB_OK), IDOK);

    ASSERT_EQ(script.MessageBoxes().size(), 2u);
    EXPECT_EQ(script.MessageBoxes()[0].text, "First");
    EXPECT_TRUE(script.MessageBoxes()[0].scripted);
    EXPECT_EQ(script.MessageBoxes()[1].caption, "Two");
    EXPECT_EQ(script.MessageBoxes()[1].answer, IDOK);
    EXPECT_FALSE(script.MessageBoxes()[1].scripted);
}

TEST(MessageBoxWithoutDisplay, PrintsTheText) {
    // No window system with a backend: the text form answers.
    StopWindowSystem();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(Hwnd{}, "No display\rhere", "Patcher", MB_OK), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "No display\nhere\n");
}

}  // namespace
}  // namespace os::test
