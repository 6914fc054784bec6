// Labels, bevels and panels: frame colours ring by ring, client rectangles, caption
// placement, label backgrounds.
#include <gtest/gtest.h>

#include "platform/base/DisplayScale.h"
#include "platform/base/Surface.h"
#include "tests/ui/controls/ControlsFixture.h"
#include "ui/controls/XBevel.h"
#include "ui/controls/XLabel.h"
#include "ui/controls/XPanel.h"
#include "ui/paint/XFont.h"

namespace ui::test {
namespace {

using BevelTest = ControlsTest;

TEST_F(BevelTest, DefaultFrameRingByRing) {
    XForm* form = MakeForm();
    auto* bevel = New<XBevel>(form);
    bevel->SetBounds(MakeRect(10, 10, 50, 50));
    EXPECT_EQ(bevel->GetClientRect(), MakeRect(3, 3, 37, 37));
    StartRunning();
    Settle();
    struct Probe {
        int x, y;
        std::uint32_t colour;
        const char* what;
    } probes[] = {
        {10, 10, kHighlight, "outer, top-left"},      {30, 10, kHighlight, "outer, top"},
        {49, 10, kShadow, "outer, top-right corner"}, {10, 49, kShadow, "outer, bottom-left corner"},
        {49, 30, kShadow, "outer, right"},            {11, 11, kFace, "border ring"},
        {12, 12, kShadow, "inner, top-left"},         {47, 30, kHighlight, "inner, right"},
        {13, 13, kFace, "inside"},                    {9, 30, kFace, "outside (the form)"},
    };
    for (const Probe& p : probes) EXPECT_EQ(Pixel(form, p.x, p.y), p.colour) << p.what;
}

// On a high-DPI display every logical pixel is two device pixels: each ring of the
// frame is two device pixels wide, and the control keeps its logical geometry.
TEST_F(BevelTest, AtScaleTwoEveryRingIsTwoDevicePixelsWide) {
    os::SetDisplayScale(2);  // before the form, so its surface is made at scale 2
    XForm* form = MakeForm();
    auto* bevel = New<XBevel>(form);
    bevel->SetBounds(MakeRect(10, 10, 50, 50));
    EXPECT_EQ(bevel->GetClientRect(), MakeRect(3, 3, 37, 37));
    StartRunning();
    Settle();
    const os::Surface* s = os::testing::ClientPixels(form->Handle);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Width(), 800);
    auto device = [&](int x, int y) { return os::ColorFromPixel(s->Pixel(x, y)); };
    // Along the left edge, from outside the frame inwards, two device columns each:
    // the form, the outer highlight, the border ring, the inner shadow, the inside.
    const std::uint32_t columns[] = {kFace, kHighlight, kFace, kShadow, kFace};
    for (int ring = 0; ring < 5; ++ring) {
        for (int column = 0; column < 2; ++column) {
            const int x = 18 + ring * 2 + column;
            EXPECT_EQ(device(x, 60), columns[ring]) << "device column " << x;
        }
    }
    // The outer shadow on the right: device columns 98 and 99, the form from 100 on.
    EXPECT_EQ(device(97, 60), kFace);
    EXPECT_EQ(device(98, 60), kShadow);
    EXPECT_EQ(device(99, 60), kShadow);
    EXPECT_EQ(device(100, 60), kFace);
}

TEST_F(BevelTest, FrameColoursFollowTheFaceAndZeroWidthDrawsNoLines) {
    XForm* form = MakeForm();
    auto* bevel = New<XBevel>(form);
    bevel->SetBounds(MakeRect(10, 10, 50, 50));
    bevel->SetColor(0x808080);
    auto* flat = New<XBevel>(form);
    flat->SetBounds(MakeRect(60, 10, 100, 50));
    flat->SetBevelWidth(0);
    flat->SetBorderWidth(2);
    EXPECT_EQ(flat->GetClientRect(), MakeRect(2, 2, 38, 38));
    StartRunning();
    Settle();
    EXPECT_EQ(Pixel(form, 10, 10), 0xBFBFBFu);
    EXPECT_EQ(Pixel(form, 49, 49), 0x404040u);
    EXPECT_EQ(Pixel(form, 60, 10), kFace);
    EXPECT_EQ(Pixel(form, 99, 49), kFace);
}

TEST_F(BevelTest, PanelCaptionIsCentredInTheClientArea) {
    XForm* form = MakeForm();
    auto* panel = New<XPanel>(form);
    panel->SetBounds(MakeRect(0, 0, 200, 30));
    panel->SetCaption("Caption");
    const Size e = MeasureText(panel->CaptionLabel->Font, "Caption");
    EXPECT_EQ(panel->GetClientRect(), MakeRect(1, 1, 199, 29));
    const int left = 1 + (198 - e.Width) / 2;
    const int top = 1 + (28 + 1 - e.Height) / 2;
    EXPECT_EQ(panel->CaptionLabel->GetBounds(), MakeRect(left, top, left + e.Width, top + e.Height));
    // Wider than the client area: starts left of it by half the excess, cut at the right.
    panel->SetWidth(20);
    const Rect b = panel->CaptionLabel->GetBounds();
    EXPECT_EQ(b.Left, 1 + (18 - e.Width) / 2);
    EXPECT_EQ(b.Right, 19);
}

TEST_F(BevelTest, LabelSizesToItsTextAndPaintsItsBackgroundAroundIt) {
    XForm* form = MakeForm();
    XLabel* label = NewLabel(form, "Old file name:");
    const Size e = MeasureText(label->Font, "Old file name:");
    EXPECT_EQ(label->GetBounds(), MakeRect(0, 0, e.Width, 18)) << "text extent, cell height 18";
    XLabel* empty = NewLabel(form, "");
    EXPECT_EQ(empty->GetPreferredSize(), (Size{0, 18}));
    auto* panel = New<XPanel>(form);
    panel->SetBounds(MakeRect(100, 100, 300, 150));
    panel->SetColor(0x00FF0000);
    XLabel* clear = NewLabel(panel, "x");
    clear->SetColor(ColorNone);
    clear->SetAutoSize(false);
    clear->SetBounds(MakeRect(10, 10, 100, 30));
    XLabel* red = NewLabel(form, "x");
    red->SetAutoSize(false);
    red->SetBounds(MakeRect(0, 50, 80, 80));
    red->SetColor(0x000000FF);
    StartRunning();
    Settle();
    EXPECT_EQ(Pixel(form, 101 + 10 + 50, 101 + 15), 0x00FF0000u) << "a clear label shows the panel";
    EXPECT_EQ(Pixel(form, 60, 70), 0x000000FFu) << "a coloured label fills its rectangle";
    bool ink = false;
    for (int x = 0; x < 12 && !ink; ++x) {
        for (int y = 50; y < 68; ++y) ink = ink || Pixel(form, x, y) != 0x000000FFu;
    }
    EXPECT_TRUE(ink) << "the text is drawn";
}

}  // namespace
}  // namespace ui::test
