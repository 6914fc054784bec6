// Labels, bevels and panels: frame colours ring by ring, client rectangles, caption
// placement, label backgrounds.
#include <gtest/gtest.h>

#include "tests/ui/controls/ControlsFixture.h"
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
