/*
 * Checks that Surface fills are clipped to its bounds and that Resize keeps existing pixels at the
 * top left, and checks the fixed system colours and the swap between colour and pixel byte order.
 */
#include <gtest/gtest.h>

#include "platform/base/SysColors.h"

namespace os {
namespace {

TEST(Surface, FillClipsToTheSurfaceAndResizeKeepsTopLeft) {
    Surface s(6, 4, 0x111111);
    // Clipped to the 6x4 surface, this fill covers x 0..2 and y 2..3, so (3,2) and row 1 keep the
    // old colour.
    s.Fill(RECT{-3, 2, 3, 100}, 0xABCDEF);
    EXPECT_EQ(s.Pixel(0, 3), 0xABCDEFu);
    EXPECT_EQ(s.Pixel(2, 2), 0xABCDEFu);
    EXPECT_EQ(s.Pixel(3, 2), 0x111111u);
    EXPECT_EQ(s.Pixel(0, 1), 0x111111u);
    s.Resize(8, 3, 0x222222);
    // After the resize, column 7 is new and takes the fill colour, while (2,2) is kept.
    EXPECT_EQ(s.Pixel(2, 2), 0xABCDEFu);
    EXPECT_EQ(s.Pixel(7, 0), 0x222222u);
    EXPECT_EQ(s.Height(), 3);
}

TEST(SysColors, ClassicPaletteAndColourLayout) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xC0C0C0u);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), 0x800000u);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);
    // An index with no palette entry reads as 0.
    EXPECT_EQ(GetSysColor(31), 0u);
    // Interface colours are 0x00BBGGRR, surface pixels 0x00RRGGBB.
    EXPECT_EQ(PixelFromColor(RGB(0x12, 0x34, 0x56)), 0x123456u);
    EXPECT_EQ(ColorFromPixel(0x123456), RGB(0x12, 0x34, 0x56));
}

}  // namespace
}  // namespace os
