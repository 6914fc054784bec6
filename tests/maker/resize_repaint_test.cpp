// Repainting the main form resized at its left or top edge: which areas the picture
// copy leaves out, and which frame drags ask for the whole form to be painted again.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"
#include "tests/maker/MakerFixture.h"
#include "ui/behaviours/ResizeRepaint.h"
#include "ui/controls/XButton.h"
#include "ui/controls/XLabel.h"
#include "ui/controls/XPanel.h"
#include "ui/edit/XEdit.h"

namespace maker::test {
namespace {

using ResizeRepaintTest = MakerTest;

// Takes the midpoint of a control's rectangle in window coordinates, rounding down by integer
// division, so each spot lands inside the control and not on its border.
os::POINT Centre(ui::XVisual* v) {
    const ui::Rect r = v->GetRectInWindow();
    return os::POINT{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

TEST_F(ResizeRepaintTest, TheLeftEdgeTakesTheRightAlignedButtonsAndThePanelFramesOutOfTheCopy) {
    const ui::Rect c = form_->GetClientRect();
    // The region starts as the whole client area, so any spot missing from it afterwards was taken
    // out by RemoveAnchoredAreas for a move of the left edge.
    os::Hrgn region = os::CreateRectRgn(c.Left, c.Top, c.Right, c.Bottom);
    ui::RemoveAnchoredAreas(form_, ui::EdgeLeft, region, ui::Point{0, 0}, 0, 0);
    struct Spot {
        const char* name;
        os::POINT at;
        bool copied;
    };
    const ui::Rect row = form_->OldFilePanel->GetRectInWindow();
    const ui::Rect buttons = form_->ButtonPanel->GetRectInWindow();
    const Spot spots[] = {
        {"old row's Browse", Centre(form_->OldBrowseButton), false},
        {"patch row's Browse", Centre(form_->PatchBrowseButton), false},
        {"Cancel (right-aligned in the bottom row)", Centre(form_->CancelButton), false},
        {"the old row's frame at its right end", os::POINT{row.Right - 1, (row.Top + row.Bottom) / 2}, false},
        {"the old row's frame along its top", os::POINT{(row.Left + row.Right) / 2, row.Top}, false},
        {"inside the old path (the edit's client area)", Centre(form_->OldFileEdit), true},
        {"a caption", Centre(form_->NewFileLabel), true},
        {"the left-aligned Create button", Centre(form_->CreateButton), true},
        {"the bottom row's left border (left of its client area)", os::POINT{buttons.Left + 1, Centre(form_->CreateButton).y},
         true},
    };
    // A spot still in the region is copied with the picture; a spot taken out is painted again.
    for (const Spot& s : spots) EXPECT_EQ(os::PtInRegion(region, s.at.x, s.at.y), s.copied) << s.name;
    os::DeleteObject(region);
}

// Each case builds a WM_NCCALCSIZE: the proposed window in rgrc[0], the current window in rgrc[1]
// and the current client area in screen coordinates in rgrc[2]. The handler's effect is read back
// from the form's update region.
TEST_F(ResizeRepaintTest, OnlyMovesOfTheLeftOrTopEdgeRepaintTheWholeForm) {
    os::RECT window;
    os::GetWindowRect(form_->Handle, &window);
    os::POINT origin{0, 0};
    os::ClientToScreen(form_->Handle, &origin);
    const os::RECT client{origin.x, origin.y, origin.x + form_->GetClientRect().Right, origin.y + form_->GetClientRect().Bottom};
    // The offsets are added to each side of the current window rectangle. For example, moved(-30,
    // 0, 0, 0) moves only the left edge 30 pixels outward.
    auto moved = [&](int left, int top, int right, int bottom) {
        return os::RECT{window.left + left, window.top + top, window.right + right, window.bottom + bottom};
    };
    struct Case {
        const char* name;
        os::RECT to;
        bool repainted;
    } cases[] = {
        {"right edge", moved(0, 0, 30, 0), false},
        {"bottom edge", moved(0, 0, 0, 30), false},
        {"the whole window moved", moved(25, 10, 25, 10), false},
        {"left edge", moved(-30, 0, 0, 0), true},
        {"top edge", moved(0, -20, 0, 0), true},
        {"left and top edges", moved(-30, -20, 0, 0), true},
        {"left and right edges", moved(-30, 0, 30, 0), false},
    };
    for (const Case& c : cases) {
        // Settling first empties the update region, so whatever the check finds afterwards comes
        // from this one call of the handler.
        Settle();  // nothing left to paint
        os::NCCALCSIZE_PARAMS params;
        params.rgrc[0] = c.to;
        params.rgrc[1] = window;
        params.rgrc[2] = client;
        bool handled = false;
        os::Lresult result = 0;
        // A wParam of 1 tells the handler that lParam points to the NCCALCSIZE_PARAMS and not to a
        // single rectangle.
        os::WindowMessage message{form_->Handle, os::WM_NCCALCSIZE, 1, reinterpret_cast<os::Lparam>(&params), 0};
        ui::ResizeHandler(form_, message, result, handled);
        EXPECT_FALSE(handled) << c.name << ": the default processing still decides the client area";
        os::Hrgn update = os::CreateRectRgn(0, 0, 0, 0);
        const int kind = os::GetUpdateRgn(form_->Handle, update, false);
        os::RECT box{};
        os::GetRgnBox(update, &box);
        // A whole-form repaint shows up as an update box as wide and as tall as the client area.
        // Note that the left-and-right case expects none, even though its left edge moves.
        if (c.repainted) {
            EXPECT_EQ(box.right - box.left, form_->GetClientRect().Right) << c.name;
            EXPECT_EQ(box.bottom - box.top, form_->GetClientRect().Bottom) << c.name;
        } else {
            EXPECT_EQ(kind, os::NULLREGION) << c.name;
        }
        os::DeleteObject(update);
    }
}

}  // namespace
}  // namespace maker::test
