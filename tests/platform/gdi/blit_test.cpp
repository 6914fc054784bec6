#include <gtest/gtest.h>

#include "MemoryCanvas.h"

namespace os {
namespace {

using test::MemoryCanvas;

constexpr COLORREF kSentinel = RGB(0x12, 0x34, 0x56);

// Every pixel a different colour, so that a copy from the wrong place shows.
void Number(MemoryCanvas& c) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) SetPixel(c.Dc(), x, y, static_cast<COLORREF>(0x010000 + y * 256 + x));
}

// Copies within one surface in every direction, with a clip of two separate
// rectangles: a copy rectangle by rectangle without a buffer would read pixels
// that an earlier rectangle had already overwritten.
TEST(GdiBlit, CopyWithinOneSurfaceIsOverlapSafe) {
    constexpr int W = 20, H = 16;
    for (int dy : {-3, 0, 2}) {
        for (int dx : {-4, 0, 5}) {
            MemoryCanvas c(W, H);
            Number(c);
            const Surface before = c.Pixels();
            Hrgn clip = CreateRectRgn(0, 0, 9, 16), right = CreateRectRgn(11, 2, 20, 14);
            CombineRgn(clip, clip, right, RGN_OR);
            SelectClipRgn(c.Dc(), clip);
            // The block at (2, 3) of 14 x 9 goes to (2 + dx, 3 + dy).
            EXPECT_TRUE(BitBlt(c.Dc(), 2 + dx, 3 + dy, 14, 9, c.Dc(), 2, 3, SRCCOPY));
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const bool inBlock = x >= 2 + dx && x < 16 + dx && y >= 3 + dy && y < 12 + dy;
                    const std::uint32_t want = inBlock && PtInRegion(clip, x, y)
                                                   ? before.Pixel(x - dx, y - dy)
                                                   : before.Pixel(x, y);
                    ASSERT_EQ(c.Pixels().Pixel(x, y), want) << "shift " << dx << "," << dy << " at " << x << "," << y;
                }
            }
            DeleteObject(clip);
            DeleteObject(right);
        }
    }
}

TEST(GdiBlit, CopyBetweenContextsTakesOnlyWhatTheSourceHas) {
    MemoryCanvas src(4, 3, RGB(9, 8, 7)), dst(10, 10, kSentinel);
    SetPixel(src.Dc(), 0, 0, RGB(1, 1, 1));
    // The block starts one pixel left of the source and reaches past its right
    // and bottom edges: only the source's own 4 x 3 pixels arrive.
    EXPECT_TRUE(BitBlt(dst.Dc(), 2, 2, 8, 8, src.Dc(), -1, 0, SRCCOPY));
    EXPECT_EQ(dst.At(2, 2), kSentinel);
    EXPECT_EQ(dst.At(3, 2), RGB(1, 1, 1));
    EXPECT_TRUE(dst.Check(RECT{4, 2, 7, 3}, RGB(9, 8, 7)));
    EXPECT_TRUE(dst.Check(RECT{3, 3, 7, 5}, RGB(9, 8, 7)));
    EXPECT_TRUE(dst.Check(RECT{7, 2, 10, 10}, kSentinel));
    EXPECT_TRUE(dst.Check(RECT{0, 5, 10, 10}, kSentinel));
    EXPECT_FALSE(BitBlt(dst.Dc(), 0, 0, 2, 2, Hdc{}, 0, 0, SRCCOPY)) << "no source";
}

TEST(GdiBlit, DstInvertNeedsNoSourceAndUndoesItself) {
    MemoryCanvas c(6, 6, RGB(0x10, 0x20, 0x30));
    EXPECT_TRUE(BitBlt(c.Dc(), 1, 1, 2, 4, Hdc{}, 0, 0, DSTINVERT));
    EXPECT_TRUE(c.Check(RECT{1, 1, 3, 5}, RGB(0xEF, 0xDF, 0xCF)));
    EXPECT_TRUE(c.Check(RECT{3, 0, 6, 6}, RGB(0x10, 0x20, 0x30)));
    BitBlt(c.Dc(), 1, 1, 2, 4, Hdc{}, 0, 0, DSTINVERT);
    EXPECT_TRUE(c.Check(RECT{0, 0, 6, 6}, RGB(0x10, 0x20, 0x30)));
    EXPECT_FALSE(BitBlt(c.Dc(), 0, 0, 2, 2, c.Dc(), 0, 0, 0x00EE0086)) << "operations we do not offer say so";
    EXPECT_FALSE(BitBlt(c.Dc(), 0, 0, -2, 2, Hdc{}, 0, 0, DSTINVERT));
}

TEST(GdiBlit, PixelsOutsideTheSurfaceOrClipAreInvalid) {
    MemoryCanvas c(3, 3, kSentinel);
    EXPECT_EQ(SetPixel(c.Dc(), 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.Dc(), 1, 1), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.Dc(), 3, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.Dc(), -1, 0, 0), CLR_INVALID);
    IntersectClipRect(c.Dc(), 0, 0, 1, 1);
    EXPECT_EQ(SetPixel(c.Dc(), 2, 2, 0), CLR_INVALID);
    EXPECT_EQ(c.At(2, 2), kSentinel);
}

}  // namespace
}  // namespace os
