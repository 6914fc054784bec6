/*
 * Checks how drawing objects live in a memory context. A fresh context starts with stock objects.
 * SelectObject swaps one object in and answers the one it replaced. DeleteObject refuses any
 * object that is still selected somewhere or that belongs to the system. Unknown handles and
 * refused descriptions answer null handles or failure values.
 */
#include <gtest/gtest.h>

#include "MemoryCanvas.h"
#include "platform/base/SysColors.h"

namespace os {
namespace {

using test::MemoryCanvas;

TEST(GdiObjects, FreshContextHoldsTheStockObjectsAndSelectReturnsThePrevious) {
    MemoryCanvas c(4, 4);
    const Hgdi pen = CreatePen(PS_DASH, 0, RGB(1, 2, 3));
    const Hgdi brush = CreateSolidBrush(RGB(4, 5, 6));
    LOGFONT lf;
    lf.height = 18;
    const Hgdi font = CreateFontIndirect(&lf);
    ASSERT_TRUE(pen && brush && font);

    // Each swap answers what a fresh context starts with, so these lines also pin those defaults.
    EXPECT_EQ(SelectObject(c.Dc(), pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(c.Dc(), brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(c.Dc(), font), GetStockObject(SYSTEM_FONT));
    // Selecting the stock objects pushes ours out again.
    EXPECT_EQ(SelectObject(c.Dc(), GetStockObject(BLACK_PEN)), pen);
    // The answer is whatever was selected, here our brush, whichever stock brush replaces it.
    EXPECT_EQ(SelectObject(c.Dc(), GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(SelectObject(c.Dc(), GetStockObject(SYSTEM_FONT)), font);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(pen)) << "a deleted handle is gone";
    // A deleted handle can no longer be selected, so the answer is a null handle.
    EXPECT_FALSE(SelectObject(c.Dc(), pen));
}

TEST(GdiObjects, DeleteRefusesSelectedAndStockObjects) {
    const Hgdi brush = CreateSolidBrush(RGB(9, 9, 9));
    {
        // One brush sits in two contexts at once, and moving a back to a stock brush still leaves
        // b holding it.
        MemoryCanvas a(2, 2), b(2, 2);
        SelectObject(a.Dc(), brush);
        SelectObject(b.Dc(), brush);
        SelectObject(a.Dc(), GetStockObject(WHITE_BRUSH));
        EXPECT_FALSE(DeleteObject(brush)) << "still selected in b";
    }
    // Leaving the block destroys both canvases, which frees the brush for deletion.
    EXPECT_TRUE(DeleteObject(brush)) << "deleting a context lets go of its objects";

    // Each stock index answers the same handle on every call, and that handle can never be
    // deleted.
    for (int stock : {WHITE_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT}) {
        const Hgdi h = GetStockObject(stock);
        ASSERT_TRUE(h) << stock;
        EXPECT_EQ(GetStockObject(stock), h) << "stock objects are shared";
        EXPECT_FALSE(DeleteObject(h)) << stock;
    }
    EXPECT_FALSE(DeleteObject(GetSysColorBrush(COLOR_BTNFACE)));
    EXPECT_FALSE(GetStockObject(9));
}

TEST(GdiObjects, ABitmapIsSelectedIntoOneContextAtATime) {
    MemoryCanvas a(3, 3, RGB(10, 20, 30));
    const Hdc other = CreateCompatibleDC(Hdc{});
    // The canvas bitmap is already selected into a's context, so a second context cannot take it.
    EXPECT_FALSE(SelectObject(other, a.Bitmap()));
    EXPECT_FALSE(DeleteObject(a.Bitmap())) << "selected";
    const Hgdi second = CreateCompatibleBitmap(other, 2, 2);
    // The new context's starting bitmap comes back here and is put back before second is deleted,
    // because deleting a selected bitmap is refused.
    const Hgdi previous = SelectObject(other, second);
    ASSERT_TRUE(previous) << "the 1x1 bitmap every memory context starts with";
    EXPECT_EQ(SelectObject(other, previous), second);
    EXPECT_TRUE(DeleteObject(second));
    DeleteDC(other);
}

TEST(GdiObjects, InvalidDescriptionsAndHandlesAreRefused) {
    EXPECT_FALSE(CreatePen(7, 0, 0));
    LOGBRUSH hatch{BS_HATCHED, 0, 6};
    EXPECT_FALSE(CreateBrushIndirect(&hatch));
    LOGBRUSH pattern{BS_PATTERN, 0, 12345678};
    EXPECT_FALSE(CreateBrushIndirect(&pattern));
    EXPECT_FALSE(CreateBitmap(4, 4, 1, 8, nullptr));
    EXPECT_FALSE(CreateCompatibleBitmap(Hdc{}, 0, 5));

    // This handle value names no context, so each call answers its failure value.
    const Hdc none{987654};
    EXPECT_EQ(SetTextColor(none, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(none, OPAQUE), 0);
    EXPECT_FALSE(DeleteDC(none));
    MemoryCanvas c(2, 2);
    EXPECT_FALSE(SelectObject(c.Dc(), Hgdi{}));
}

TEST(GdiObjects, ContextStateSettersAnswerThePreviousValue) {
    MemoryCanvas c(2, 2);
    // A fresh context has black text, a white background, OPAQUE and R2_COPYPEN. A refused value
    // answers 0 and leaves the setting unchanged, as GetBkMode and GetROP2 confirm.
    EXPECT_EQ(SetTextColor(c.Dc(), RGB(1, 2, 3)), 0x000000u);
    EXPECT_EQ(SetTextColor(c.Dc(), 0), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(c.Dc(), RGB(7, 8, 9)), 0xFFFFFFu);
    EXPECT_EQ(GetBkColor(c.Dc()), RGB(7, 8, 9));
    EXPECT_EQ(SetBkMode(c.Dc(), TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(c.Dc(), 3), 0) << "not a mode";
    EXPECT_EQ(GetBkMode(c.Dc()), TRANSPARENT);
    EXPECT_EQ(SetROP2(c.Dc(), R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(SetROP2(c.Dc(), 17), 0);
    EXPECT_EQ(SetROP2(c.Dc(), 0), 0);
    EXPECT_EQ(GetROP2(c.Dc()), R2_XORPEN);
    EXPECT_TRUE(GdiFlush());
}

TEST(GdiObjects, SystemColourBrushesPaintThePalette) {
    MemoryCanvas c(3, 1);
    const int indexes[] = {COLOR_BTNFACE, COLOR_HIGHLIGHT, COLOR_WINDOW};
    for (int i = 0; i < 3; ++i) {
        RECT r{i, 0, i + 1, 1};
        // Each one-pixel column gets one system colour brush, so every pixel can be compared with
        // its palette value.
        FillRect(c.Dc(), &r, GetSysColorBrush(indexes[i]));
    }
    EXPECT_EQ(c.At(0, 0), 0xC0C0C0u);
    EXPECT_EQ(c.At(1, 0), 0x800000u);
    EXPECT_EQ(c.At(2, 0), 0xFFFFFFu);
    EXPECT_FALSE(GetSysColorBrush(31));
}

}  // namespace
}  // namespace os
