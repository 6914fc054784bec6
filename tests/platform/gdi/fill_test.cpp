/*
 * Tests the brush-based painting calls: FillRect, FrameRect, FillRgn, InvertRect and
 * DrawFocusRect, with solid, hatch and pattern brushes. Results are mostly compared as Picture
 * strings, where '#' marks the ink colour and '.' everything else, so a wrong pixel shows in the
 * failure message. Hatch and pattern brushes are checked to be aligned to the surface origin
 * rather than to the filled shape, and inverting calls to undo themselves when repeated.
 */
#include <gtest/gtest.h>

#include "MemoryCanvas.h"

namespace os {
namespace {

using test::MemoryCanvas;
using test::Picture;

constexpr COLORREF kSentinel = RGB(0x12, 0x34, 0x56);
constexpr COLORREF kInk = RGB(0xFF, 0x00, 0x00);

TEST(GdiFill, FillRectCoversLeftAndTopButNotRightAndBottom) {
    MemoryCanvas c(8, 6, kSentinel);
    const Hgdi brush = CreateSolidBrush(kInk);
    // Columns 2..5 and rows 1..3 get ink: left and top edges are included, the right edge 6 and
    // bottom edge 4 are not.
    RECT r{2, 1, 6, 4};
    EXPECT_TRUE(FillRect(c.Dc(), &r, brush));
    EXPECT_EQ(Picture(c.Pixels(), RECT{0, 0, 8, 6}, kInk),
              "......../..####../..####../..####../......../........");
    c.Fill(kSentinel);
    RECT inverted{6, 4, 2, 1};
    FillRect(c.Dc(), &inverted, brush);
    FillRect(c.Dc(), &r, GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(c.Check(RECT{0, 0, 8, 6}, kSentinel)) << "inverted rectangles and the null brush paint nothing";
    // A null handle and a pen both make FillRect fail, whereas the null stock brush succeeds but
    // paints nothing.
    EXPECT_FALSE(FillRect(c.Dc(), &r, Hgdi{}));
    EXPECT_FALSE(FillRect(c.Dc(), &r, GetStockObject(BLACK_PEN))) << "a pen is not a brush";
    DeleteObject(brush);
}

TEST(GdiFill, FrameRectDrawsOnlyTheOnePixelBorder) {
    MemoryCanvas c(7, 6, kSentinel);
    const Hgdi brush = CreateSolidBrush(kInk);
    // The border takes columns 1 and 5 and rows 1 and 4, the last ones inside the exclusive right
    // and bottom edges.
    RECT r{1, 1, 6, 5};
    FrameRect(c.Dc(), &r, brush);
    EXPECT_EQ(Picture(c.Pixels(), RECT{0, 0, 7, 6}, kInk),
              "......./.#####./.#...#./.#...#./.#####./.......");
    c.Fill(kSentinel);
    // In a one-pixel-wide rectangle the left and right borders coincide, leaving the single column
    // x = 2 for rows 1 to 4.
    RECT thin{2, 1, 3, 5};
    FrameRect(c.Dc(), &thin, brush);
    EXPECT_EQ(Picture(c.Pixels(), RECT{0, 0, 7, 6}, kInk),
              "......./..#..../..#..../..#..../..#..../.......");
    DeleteObject(brush);
}

// Each hatch is an 8x8 pattern aligned to the surface: lines in the brush colour,
// the background colour between them when the mode is opaque, nothing there when
// it is transparent.
TEST(GdiFill, HatchesAreAlignedToTheSurfaceAndHonourTheBackgroundMode) {
    struct Case {
        int hatch;
        const char* cell;  // the 8x8 cell at the surface's origin
    } cases[] = {
        {HS_HORIZONTAL, "########/......../......../......../......../......../......../........"},
        {HS_VERTICAL, "#......./#......./#......./#......./#......./#......./#......./#......."},
        {HS_FDIAGONAL, "#......./.#....../..#...../...#..../....#.../.....#../......#./.......#"},
        {HS_BDIAGONAL, ".......#/......#./.....#../....#.../...#..../..#...../.#....../#......."},
        {HS_CROSS, "########/#......./#......./#......./#......./#......./#......./#......."},
        {HS_DIAGCROSS, "#......#/.#....#./..#..#../...##.../...##.../..#..#../.#....#./#......#"},
    };
    // Blue differs from both ink and sentinel, so the transparent check below can tell whether any
    // background was painted.
    constexpr COLORREF kBack = RGB(0, 0, 0xFF);
    for (const Case& k : cases) {
        const Hgdi brush = CreateHatchBrush(k.hatch, kInk);
        MemoryCanvas c(24, 16, kSentinel);
        SetBkColor(c.Dc(), kBack);
        RECT all{0, 0, 24, 16};
        FillRect(c.Dc(), &all, brush);
        EXPECT_EQ(Picture(c.Pixels(), RECT{0, 0, 8, 8}, kInk), k.cell) << "hatch " << k.hatch;
        // The pattern repeats every 8 pixels, and a fill that starts elsewhere
        // lands on the same pixels.
        EXPECT_EQ(Picture(c.Pixels(), RECT{8, 8, 16, 16}, kInk), k.cell) << "hatch " << k.hatch;
        const std::string full = Picture(c.Pixels(), RECT{0, 0, 24, 16}, kInk);
        c.Fill(kSentinel);
        // Filling only 3..21 x 5..13 must give the same ink inside it as a whole-surface fill with
        // the same background colour, which holds only if the pattern is anchored at the surface
        // origin.
        RECT part{3, 5, 21, 13};
        FillRect(c.Dc(), &part, brush);
        const std::string partial = Picture(c.Pixels(), part, kInk);
        MemoryCanvas whole(24, 16, kSentinel);
        SetBkColor(whole.Dc(), kBack);
        FillRect(whole.Dc(), &all, brush);
        EXPECT_EQ(partial, Picture(whole.Pixels(), part, kInk)) << "hatch " << k.hatch;

        c.Fill(kSentinel);
        // With a transparent background the ink pixels must match the opaque fill exactly; only
        // the gaps differ.
        SetBkMode(c.Dc(), TRANSPARENT);
        FillRect(c.Dc(), &all, brush);
        EXPECT_EQ(Picture(c.Pixels(), all, kInk), full) << "hatch " << k.hatch;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x) ASSERT_NE(c.At(x, y), kBack) << "transparent mode paints no background";
        SelectObject(c.Dc(), GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
    }
}

TEST(GdiFill, PatternBrushesTileACopyOfTheirBitmap) {
    // Tiled from the surface origin, pixel (x, y) takes bits[(y % 2) * 2 + x % 2]: (2,2) red,
    // (3,2) green, (2,1) blue, (1,1) white, whatever the rectangle's corner.
    const std::uint32_t bits[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};  // 2x2, 0x00RRGGBB
    const Hgdi bitmap = CreateBitmap(2, 2, 1, 32, bits);
    const Hgdi brush = CreatePatternBrush(bitmap);
    ASSERT_TRUE(brush);
    // The bitmap is deleted before any fill, so the colours checked below must come from the
    // brush's copy.
    EXPECT_TRUE(DeleteObject(bitmap)) << "the brush keeps its own copy";
    MemoryCanvas c(5, 4, kSentinel);
    RECT r{1, 1, 5, 4};
    FillRect(c.Dc(), &r, brush);
    EXPECT_EQ(c.At(0, 0), kSentinel);
    EXPECT_EQ(c.At(2, 2), RGB(0xFF, 0, 0)) << "aligned to the surface, not to the rectangle";
    EXPECT_EQ(c.At(3, 2), RGB(0, 0xFF, 0));
    EXPECT_EQ(c.At(2, 1), RGB(0, 0, 0xFF));
    EXPECT_EQ(c.At(1, 1), RGB(0xFF, 0xFF, 0xFF));
    DeleteObject(brush);
}

TEST(GdiFill, FillRgnAndInvertRect) {
    MemoryCanvas c(8, 8, kSentinel);
    Hrgn r = CreateRectRgn(0, 0, 6, 6), hole = CreateRectRgn(2, 2, 4, 4);
    CombineRgn(r, r, hole, RGN_DIFF);
    // A 6x6 square minus its 2..4 hole, shifted by one: a frame from 1 to 7 with the hole at 3..5,
    // as the picture shows.
    OffsetRgn(r, 1, 1);
    const Hgdi brush = CreateSolidBrush(kInk);
    EXPECT_TRUE(FillRgn(c.Dc(), r, brush));
    EXPECT_EQ(Picture(c.Pixels(), RECT{0, 0, 8, 8}, kInk),
              "......../.######./.######./.##..##./.##..##./.######./.######./........");
    EXPECT_FALSE(FillRgn(c.Dc(), hole, Hgdi{}));
    DeleteObject(r);
    DeleteObject(hole);
    DeleteObject(brush);

    RECT inv{0, 0, 4, 8};
    EXPECT_TRUE(InvertRect(c.Dc(), &inv));
    // InvertRect XORs each pixel with 0xFFFFFF, so (0,0) and the ink pixel at (1,1) both flip, and
    // a second call restores them.
    EXPECT_EQ(c.At(0, 0), kSentinel ^ 0xFFFFFFu);
    EXPECT_EQ(c.At(1, 1), kInk ^ 0xFFFFFFu);
    InvertRect(c.Dc(), &inv);
    EXPECT_EQ(c.At(0, 0), kSentinel);
    EXPECT_EQ(c.At(1, 1), kInk);
}

TEST(GdiFill, FocusRectInvertsEveryOtherFramePixelAndUndoesItself) {
    constexpr COLORREF kWhite = 0xFFFFFF;
    MemoryCanvas c(10, 8, kWhite);
    RECT r{1, 1, 9, 7};
    // Only frame pixels where x + y is even are inverted: on row 1 that is x = 1, 3, 5, 7; on the
    // right column x = 8 it is rows 2 and 4.
    EXPECT_TRUE(DrawFocusRect(c.Dc(), &r));
    // The dots sit where x + y is even on the surface; the inside stays untouched.
    EXPECT_EQ(Picture(c.Pixels(), RECT{0, 0, 10, 8}, 0x000000),
              ".........."
              "/.#.#.#.#.."
              "/........#."
              "/.#........"
              "/........#."
              "/.#........"
              "/..#.#.#.#."
              "/..........");
    EXPECT_TRUE(DrawFocusRect(c.Dc(), &r));
    EXPECT_TRUE(c.Check(RECT{0, 0, 10, 8}, kWhite)) << "a second call restores every pixel";

    // Coloured background: the dots are the inverse of what was there.
    c.Fill(RGB(0x10, 0x80, 0xF0));
    DrawFocusRect(c.Dc(), &r);
    // (1,1) has an even sum and is inverted; (2,1) has an odd sum and keeps its colour.
    EXPECT_EQ(c.At(1, 1), RGB(0x10, 0x80, 0xF0) ^ 0xFFFFFFu);
    EXPECT_EQ(c.At(2, 1), RGB(0x10, 0x80, 0xF0));
    // Inverts the same dots again, restoring the background before the next case.
    DrawFocusRect(c.Dc(), &r);

    // Thin frames: a one-pixel-high rectangle is one row, each pixel inverted once.
    c.Fill(kWhite);
    RECT row{2, 3, 8, 4};
    // Top and bottom of a one-row frame fall on the same row, y = 3; inverting it twice would undo
    // it, so ink appears once at the odd x values 3, 5 and 7.
    DrawFocusRect(c.Dc(), &row);
    EXPECT_EQ(Picture(c.Pixels(), RECT{0, 3, 10, 4}, 0x000000), "...#.#.#..");
}

}  // namespace
}  // namespace os
