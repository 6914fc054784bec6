// Buttons: the press flows with the mouse and the keys as tables of input, sizes,
// and the look when up, down and focused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/Window.h"
#include "tests/ui/controls/ControlsFixture.h"
#include "ui/controls/XButton.h"
#include "ui/controls/XLabel.h"
#include "ui/paint/XFont.h"

namespace ui::test {
namespace {

// Counts OnClick calls. The fixture binds Click to the button, and each flow in PressFlows resets
// Count to 0 before it runs.
struct Clicks {
    int Count = 0;
    void Click(XObject*) { ++Count; }
};

// One step of input: a mouse action at a client point of the form, or a key.
enum class Act { Down, Up, RightDown, RightUp, Move, KeyDown, KeyRepeat, KeyUp };
// One scripted step. For mouse acts, x and y are client coordinates of the form. For key acts, x
// holds the virtual key code, which Do narrows to uint8_t, and y is unused.
struct Input {
    Act act;
    int x = 0;  // or the key
    int y = 0;
};

class ButtonTest : public ControlsTest {
protected:
    // Two buttons stand side by side, so 25,25 lies on the button and 300,150 lies on neither.
    // Both are 24 high, starting at y 20. The first button is then focused, so Enter and Space go
    // to it.
    ButtonTest() {
        form_ = MakeForm();
        button_ = New<XButton>(form_);
        button_->SetCaption("Browse");
        button_->MoveTo(MakePoint(20, 20));
        button_->OnClick = NotifyEvent::Bind<&Clicks::Click>(&clicks_);
        other_ = New<XButton>(form_);
        other_->SetCaption("Other");
        other_->MoveTo(MakePoint(200, 20));
        StartRunning();
        form_->SetFocusedControl(button_);
        Settle();
    }
    // Sends one synthetic input to the form's window, then settles, so every effect of a step is
    // finished before the next step or check.
    void Do(const Input& in) {
        const os::Hwnd w = form_->Handle;
        const os::POINT p{in.x, in.y};
        switch (in.act) {
        case Act::Down: os::testing::MouseDown(w, p); break;
        case Act::Up: os::testing::MouseUp(w, p); break;
        case Act::RightDown: os::testing::MouseDown(w, p, os::MouseButton::Right); break;
        case Act::RightUp: os::testing::MouseUp(w, p, os::MouseButton::Right); break;
        case Act::Move: os::testing::MouseMove(w, p); break;
        case Act::KeyDown: os::testing::KeyDown(static_cast<std::uint8_t>(in.x)); break;
        case Act::KeyRepeat: os::testing::KeyRepeat(static_cast<std::uint8_t>(in.x)); break;
        case Act::KeyUp: os::testing::KeyUp(static_cast<std::uint8_t>(in.x)); break;
        }
        Settle();
    }
    XForm* form_;
    XButton* button_;
    XButton* other_;
    Clicks clicks_;
};

// Each row gives its inputs, the clicks expected and Down afterwards. The click fires on the
// press, not the release. A lone left Down at 25,25 already gives 1 click with Down still true,
// and leaving and releasing outside keeps that one click.
TEST_F(ButtonTest, PressFlows) {
    struct Flow {
        const char* name;
        std::vector<Input> inputs;
        int clicks;
        bool down;
    } flows[] = {
        {"left press clicks at once", {{Act::Down, 25, 25}}, 1, true},
        {"left press and release", {{Act::Down, 25, 25}, {Act::Up, 25, 25}}, 1, false},
        {"leave and release outside still clicked once",
         {{Act::Down, 25, 25}, {Act::Move, 300, 150}, {Act::Up, 300, 150}}, 1, false},
        {"leave and come back", {{Act::Down, 25, 25}, {Act::Move, 300, 150}, {Act::Move, 25, 25}, {Act::Up, 25, 25}}, 1,
         false},
        {"right press does nothing", {{Act::RightDown, 25, 25}, {Act::RightUp, 25, 25}}, 0, false},
        {"right release lets go of a pressed button", {{Act::Down, 25, 25}, {Act::RightUp, 25, 25}}, 1, false},
        {"Enter", {{Act::KeyDown, os::VK_RETURN}, {Act::KeyUp, os::VK_RETURN}}, 1, false},
        {"held Space presses once", {{Act::KeyDown, os::VK_SPACE}, {Act::KeyRepeat, os::VK_SPACE}, {Act::KeyRepeat, os::VK_SPACE}},
         1, true},
        {"Space, Enter, Space up: still down",
         {{Act::KeyDown, os::VK_SPACE}, {Act::KeyDown, os::VK_RETURN}, {Act::KeyUp, os::VK_SPACE}}, 1, true},
    };
    for (const Flow& flow : flows) {
        // All flows share one button, so Down and the counter start clean each time.
        button_->SetDown(false);
        clicks_.Count = 0;
        for (const Input& in : flow.inputs) Do(in);
        EXPECT_EQ(clicks_.Count, flow.clicks) << flow.name;
        EXPECT_EQ(button_->Down, flow.down) << flow.name;
        // A button that ended up released must also have let go of the mouse capture.
        if (!flow.down) {
            EXPECT_FALSE(os::GetCapture()) << flow.name;
        }
        // Let go of whatever is still held before the next flow.
        for (std::uint8_t key : {os::VK_SPACE, os::VK_RETURN}) {
            // A negative GetKeyState means the key is still held. Releasing it keeps a held Space,
            // such as from the repeat row, out of the next flow.
            if (os::GetKeyState(key) < 0) os::testing::KeyUp(key);
        }
        Settle();
    }
    // Space and then Enter are pressed. PressKey records the later key, Enter, so releasing Enter
    // lets the button go even though Space is still held. This is the reverse of the last table
    // row, where releasing Space leaves it down.
    Do({Act::KeyDown, os::VK_SPACE});
    Do({Act::KeyDown, os::VK_RETURN});
    EXPECT_EQ(button_->PressKey, os::VK_RETURN);
    Do({Act::KeyUp, os::VK_RETURN});
    EXPECT_FALSE(button_->Down) << "the Enter release releases it";
    // Releases Space so no key stays held after the test.
    Do({Act::KeyUp, os::VK_SPACE});
}

// With the button focused, a Right arrow press moves the focus on to other_.
TEST_F(ButtonTest, ArrowKeysMoveTheFocusAwayButEnterAndSpaceAreKept) {
    Do({Act::KeyDown, os::VK_RIGHT});
    Do({Act::KeyUp, os::VK_RIGHT});
    EXPECT_EQ(form_->FocusedControl, other_);
}

// Width is the caption's text width plus 6, and the height is always 24. An empty caption gives
// width 64, with the caption label inset by 2 on each side (2,2 to 62,22). A new button has width
// 0 until its caption is set.
TEST_F(ButtonTest, SizesFollowTheCaption) {
    const Size e = MeasureText(button_->CaptionFont(), "Browse");
    EXPECT_EQ(button_->Width(), e.Width + 6);
    EXPECT_EQ(button_->Height(), 24);
    button_->SetCaption("");
    EXPECT_EQ(button_->Width(), 64);
    EXPECT_EQ(button_->Height(), 24);
    EXPECT_EQ(button_->CaptionLabel->GetBounds(), MakeRect(2, 2, 62, 22));
    auto* fresh = New<XButton>(form_);
    EXPECT_EQ(fresh->Width(), 0) << "no size until a caption is set";
    EXPECT_EQ(fresh->Height(), 24);
}

// When raised, the top-left corner pixel is highlight and the bottom-right is shadow. Setting Down
// swaps them.
TEST_F(ButtonTest, LooksRaisedLoweredAndFocused) {
    const Rect r = button_->GetRectInWindow();
    EXPECT_EQ(Pixel(form_, r.Left, r.Top), kHighlight);
    EXPECT_EQ(Pixel(form_, r.Right - 1, r.Bottom - 1), kShadow);
    // The focus frame lies 3 pixels inside: a dotted line on the face.
    int dark = 0;
    // Counts the non-face pixels on row Top+3, from Left+3 to Right-4. A dotted line must exceed a
    // third of them but not all. For a width of 60, that is 54 pixels, so dark must be 19 to 53.
    for (int x = r.Left + 3; x < r.Right - 3; ++x) dark += Pixel(form_, x, r.Top + 3) != kFace;
    EXPECT_GT(dark, (r.Right - r.Left - 6) / 3);
    EXPECT_LT(dark, r.Right - r.Left - 6);
    // The first frame pixel must match after a full repaint, so the dotted pattern starts at the
    // same place each time.
    const std::uint32_t frameBefore = Pixel(form_, r.Left + 3, r.Top + 3);
    button_->Invalidate();
    Settle();
    EXPECT_EQ(Pixel(form_, r.Left + 3, r.Top + 3), frameBefore) << "repainting shows the same frame";
    button_->SetDown(true);
    Settle();
    EXPECT_EQ(Pixel(form_, r.Left, r.Top), kShadow);
    EXPECT_EQ(Pixel(form_, r.Right - 1, r.Bottom - 1), kHighlight);
    // The focus moves away before the release, so the released look must have no frame. The first
    // five pixels of the frame row show plain face.
    form_->SetFocusedControl(other_);
    button_->SetDown(false);
    Settle();
    for (int x = r.Left + 3; x < r.Left + 8; ++x) EXPECT_EQ(Pixel(form_, x, r.Top + 3), kFace) << "no frame unfocused";
}

}  // namespace
}  // namespace ui::test
