// The alignment layout as rectangles.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/controls/ControlsFixture.h"
#include "ui/behaviours/Alignment.h"
#include "ui/controls/XPanel.h"

namespace ui::test {
namespace {

// Formats bounds as "Left,Top,Right,Bottom" so each expectation is one string.
std::string Bounds(XControl* c) {
    const Rect b = c->GetBounds();
    return std::to_string(b.Left) + "," + std::to_string(b.Top) + "," + std::to_string(b.Right) + "," +
           std::to_string(b.Bottom);
}

class AlignmentTest : public ControlsTest {
protected:
    AlignmentTest() { form_ = MakeForm(); }
    // Only the height of a band and the width of a side survive layout: top1, made 10 by 20,
    // becomes 400 wide.
    TestControl* Aligned(XClass* owner, std::uint8_t align, int w, int h) {
        TestControl* c = MakeControl(owner, MakeRect(0, 0, w, h));
        c->SetAlign(align);
        return c;
    }
    XForm* form_;
};

// The form's client area is 400 by 200. The top bands stack in creation order (0–20, then 20–30),
// the bottom band takes 170–200, and the sides fill 30–170. The first client child takes what is
// left, and the second gets an empty rectangle at that area's corner.
TEST_F(AlignmentTest, BandsThenSidesThenClientInCreationOrder) {
    TestControl* top1 = Aligned(form_, AlignTop, 10, 20);
    TestControl* bottom = Aligned(form_, AlignBottom, 10, 30);
    TestControl* top2 = Aligned(form_, AlignTop, 10, 10);
    TestControl* left = Aligned(form_, AlignLeft, 40, 10);
    TestControl* right = Aligned(form_, AlignRight, 50, 10);
    TestControl* client = Aligned(form_, AlignClient, 1, 1);
    TestControl* second = Aligned(form_, AlignClient, 1, 1);
    EXPECT_EQ(Bounds(top1), "0,0,400,20");
    EXPECT_EQ(Bounds(top2), "0,20,400,30");
    EXPECT_EQ(Bounds(bottom), "0,170,400,200");
    EXPECT_EQ(Bounds(left), "0,30,40,170");
    EXPECT_EQ(Bounds(right), "350,30,400,170");
    EXPECT_EQ(Bounds(client), "40,30,350,170");
    EXPECT_EQ(Bounds(second), "40,30,40,30") << "a second client child gets nothing";
    client->SetVisible(false);
    RealignChildren(form_);  // hiding alone asks for no layout
    EXPECT_EQ(Bounds(second), "40,30,350,170") << "until the first is hidden";
    // A resize of the form lays everything out again.
    form_->SetBounds(MakeRect(100, 100, 100 + 508, 100 + 328));
    // Bounds of 508 by 328 give a 500 by 300 client area, so the bottom band moves to 270–300.
    EXPECT_EQ(Bounds(bottom), "0,270,500,300");
    EXPECT_EQ(Bounds(second), "40,30,450,270");
}

// Border 4 with bevel 0 leaves a child area of 392 by 26 starting at (4,4). Child bounds are
// relative to it, so b starts at 392 − 60 = 332, and a lies at 4,4,104,30 in the window.
TEST_F(AlignmentTest, BevelledContainersLayOutInsideTheirFrame) {
    auto* panel = New<XPanel>(form_);
    panel->SetAlign(AlignTop);
    panel->SetHeight(34);
    panel->SetBevelWidth(0);
    panel->SetBorderWidth(4);
    TestControl* a = Aligned(panel, AlignLeft, 100, 1);
    TestControl* b = Aligned(panel, AlignRight, 60, 1);
    TestControl* c = Aligned(panel, AlignClient, 1, 1);
    EXPECT_EQ(Bounds(panel), "0,0,400,34");
    EXPECT_EQ(Bounds(a), "0,0,100,26");
    EXPECT_EQ(Bounds(b), "332,0,392,26");
    EXPECT_EQ(Bounds(c), "100,0,332,26");
    EXPECT_EQ(a->GetRectInWindow(), MakeRect(4, 4, 104, 30));
}

// A zero-height band takes no space, so the next one still starts at 0.
TEST_F(AlignmentTest, ZeroHeightBandsTakeNoSpaceAndAutoAlignOffPlacesNothing) {
    TestControl* flat = Aligned(form_, AlignTop, 10, 0);
    TestControl* below = Aligned(form_, AlignTop, 10, 10);
    EXPECT_EQ(Bounds(flat), "0,0,400,0");
    EXPECT_EQ(Bounds(below), "0,0,400,10");
    // With AutoAlign off, setting Align directly and realigning leaves the control where it was
    // made.
    form_->AutoAlign = false;
    TestControl* loose = MakeControl(form_, MakeRect(5, 5, 15, 15));
    loose->Align = AlignClient;
    RealignChildren(form_);
    EXPECT_EQ(Bounds(loose), "5,5,15,15");
}

// The two right-aligned widths, 300 + 150, exceed the 400 available, so the area left for either
// side has zero width.
TEST_F(AlignmentTest, ComputeAlignRectLeavesTheAreaOthersDoNotUse) {
    Aligned(form_, AlignRight, 300, 10);
    Aligned(form_, AlignRight, 150, 10);
    Rect r = form_->GetClientRect();
    ComputeAlignRect(form_, AlignRight, r);
    EXPECT_EQ(r.Left, r.Right) << "used up: zero width at the right edge";
    r = form_->GetClientRect();
    ComputeAlignRect(form_, AlignLeft, r);
    EXPECT_EQ(r.Right, r.Left);
}

}  // namespace
}  // namespace ui::test
