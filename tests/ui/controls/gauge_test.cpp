// The gauge: filled columns, clamping, the percentage text and its two colours.
#include <gtest/gtest.h>

#include "tests/ui/controls/ControlsFixture.h"
#include "ui/controls/XGaugePercents.h"

namespace ui::test {
namespace {

constexpr std::uint32_t kBar = 0x800000;  // the active caption colour

using GaugeTest = ControlsTest;

TEST_F(GaugeTest, FillsWidthTimesPositionOverRangeColumns) {
    XForm* form = MakeForm();
    auto* gauge = New<XGaugePercents>(form);
    gauge->MoveTo(MakePoint(10, 10));
    EXPECT_EQ(gauge->Width(), 64);
    EXPECT_EQ(gauge->Height(), 16);
    StartRunning();
    struct Case {
        int position;
        int filled;
        const char* text;
    } cases[] = {{0, 0, "0%"}, {1, 0, "1%"}, {2, 1, "2%"}, {50, 32, "50%"}, {100, 64, "100%"}};
    for (const Case& c : cases) {
        gauge->SetPosition(c.position);
        os::testing::RunUntilIdle();
        EXPECT_EQ(gauge->Text, c.text);
        // Row 10 is the cell's top row: no glyph reaches it.
        if (c.filled > 0) {
            EXPECT_EQ(Pixel(form, 10 + c.filled - 1, 10), kBar) << c.position;
        }
        if (c.filled < 64) {
            EXPECT_EQ(Pixel(form, 10 + c.filled, 10), kFace) << c.position;
        }
    }
    gauge->SetPosition(150);
    EXPECT_EQ(gauge->Position, 100);
    gauge->SetPosition(-3);
    EXPECT_EQ(gauge->Position, 0);
}

TEST_F(GaugeTest, TextChangesColourWhereTheBarEnds) {
    XForm* form = MakeForm();
    auto* gauge = New<XGaugePercents>(form);
    gauge->SetBounds(MakeRect(0, 0, 200, 20));
    StartRunning();
    gauge->SetPosition(50);  // the bar ends in the middle of "50%"
    os::testing::RunUntilIdle();
    // Left of the edge the ink is light on the bar, right of it dark on the face.
    bool lightInk = false, darkInk = false;
    for (int y = 0; y < 20; ++y) {
        for (int x = 80; x < 100; ++x) {
            const std::uint32_t p = Pixel(form, x, y);
            lightInk = lightInk || (p != kBar && (p & 0xFF) > 0x80);
        }
        for (int x = 100; x < 120; ++x) {
            const std::uint32_t p = Pixel(form, x, y);
            darkInk = darkInk || (p != kFace && (p & 0xFF) < 0x80);
        }
    }
    EXPECT_TRUE(lightInk);
    EXPECT_TRUE(darkInk);
    EXPECT_FALSE(gauge->Painting);
}

}  // namespace
}  // namespace ui::test
