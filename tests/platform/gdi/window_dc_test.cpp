// Window contexts on the headless window system: a 40 x 30 pop-up window with a
// 10 x 8 child window whose client area starts at (5, 3) of the pop-up's.
#include <gtest/gtest.h>

#include "platform/display/headless/Testing.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Testing.h"
#include "platform/window/Window.h"

namespace os {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// Fixture: a 40 x 30 pop-up at screen (100, 100) with a 10 x 8 child at client (5, 3). The
// constructor paints the pop-up's client area black, then discards the damage that fill caused.
class GdiWindowContext : public ::testing::Test {
protected:
    GdiWindowContext() {
        WNDCLASS wc;
        wc.proc = &DefWindowProc;
        wc.className = "GdiTest";
        RegisterClass(&wc);
        top_ = CreateWindowEx(0, "GdiTest", "T", WS_POPUP | WS_VISIBLE, 100, 100, 40, 30, Hwnd{}, Hmenu{},
                              Hinstance{}, nullptr);
        child_ = CreateWindowEx(0, "GdiTest", "C", WS_CHILD | WS_VISIBLE, 5, 3, 10, 8, top_, Hmenu{}, Hinstance{},
                                nullptr);
        testing::RunUntilIdle();
        // Start from black pixels and no damage.
        const Hdc dc = GetDC(top_);
        RECT all{0, 0, 40, 30};
        FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
        ReleaseDC(top_, dc);
        // Taking the damage here clears what the black fill reported, so each test's Damage() sees
        // only its own drawing.
        testing::Backend().TakeDamage(top_);
    }

    const Surface& Pixels() const { return *testing::ClientPixels(top_); }
    // Takes and so clears the damage recorded for top_; each call returns only the bounding
    // rectangle of what was drawn since the previous call.
    RECT Damage() { return testing::Backend().TakeDamage(top_).Extents(); }

    testing::HeadlessSession session_;
    Hwnd top_;
    Hwnd child_;
};

TEST_F(GdiWindowContext, DrawsInClientCoordinatesAndReportsWhatItDrewOnRelease) {
    ASSERT_TRUE(top_ && child_);
    const Hdc dc = GetDC(child_);
    ASSERT_TRUE(dc);
    RECT r{1, 2, 4, 6};
    FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SetPixel(dc, 9, 0, kWhite), kWhite);
    EXPECT_EQ(testing::PixelAt(Pixels(), 6, 5), kWhite) << "child (1, 2) is (6, 5) of the top-level window";
    EXPECT_EQ(testing::PixelAt(dc, 1, 2), kWhite);
    EXPECT_EQ(testing::PixelAt(Pixels(), 14, 3), kWhite);
    EXPECT_TRUE(Damage().IsEmpty()) << "reported on release";
    EXPECT_EQ(ReleaseDC(child_, dc), 1);
    // Traced: the child fill {1, 2, 4, 6} lands on {6, 5, 9, 9} of the pop-up, and the pixel at
    // child (9, 0) lands on {14, 3, 15, 4}; their union is {6, 3, 15, 9}.
    EXPECT_EQ(Damage(), (RECT{6, 3, 15, 9})) << "the union of what was drawn";
    EXPECT_FALSE(DeleteDC(dc)) << "released";

    // Nothing drawn, nothing reported; a fill clipped away draws nothing.
    const Hdc quiet = GetDC(top_);
    // Clip to {0, 0, 2, 2} so the fill below at {10, 10, 12, 12} lies wholly outside it and must
    // add no damage.
    IntersectClipRect(quiet, 0, 0, 2, 2);
    RECT away{10, 10, 12, 12};
    FillRect(quiet, &away, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(ReleaseDC(top_, quiet), 1);
    EXPECT_TRUE(Damage().IsEmpty());
}

TEST_F(GdiWindowContext, ClipIsTheClientRectangleAndInClientCoordinates) {
    const Hdc dc = GetDC(child_);
    RECT all{-100, -100, 100, 100};
    // The fill reaches far past the child, yet it is cut to the child's client area, which is {5,
    // 3, 15, 11} in pop-up coordinates.
    FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(testing::CheckRect(Pixels(), RECT{5, 3, 15, 11}, kWhite));
    EXPECT_EQ(testing::PixelAt(Pixels(), 4, 3), kBlack);
    EXPECT_EQ(testing::PixelAt(Pixels(), 15, 3), kBlack);
    EXPECT_EQ(testing::PixelAt(Pixels(), 5, 11), kBlack);
    EXPECT_EQ(ExcludeClipRect(dc, 0, 0, 10, 8), NULLREGION) << "without a clip, the client area is everything";

    // In child coordinates; cut to the client area it becomes {0, 0, 2, 2}, which is {5, 3, 7, 5}
    // in the pop-up.
    const Hrgn clip = CreateRectRgn(-5, -3, 2, 2);
    EXPECT_EQ(SelectClipRgn(dc, clip), SIMPLEREGION);
    FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(testing::CheckRect(Pixels(), RECT{5, 3, 7, 5}, kBlack));
    EXPECT_TRUE(testing::CheckRect(Pixels(), RECT{7, 3, 15, 11}, kWhite));
    EXPECT_TRUE(testing::CheckRect(Pixels(), RECT{5, 5, 7, 11}, kWhite));
    DeleteObject(clip);
    ReleaseDC(child_, dc);
}

TEST_F(GdiWindowContext, WrongAndDestroyedWindows) {
    EXPECT_FALSE(GetDC(Hwnd{}));
    // A handle that names no window here, so no context is handed out.
    EXPECT_FALSE(GetDC(Hwnd{987654}));
    const Hdc dc = GetDC(child_);
    // dc belongs to child_, so releasing it against top_ returns 0 and leaves it held; it is
    // released properly further down.
    EXPECT_EQ(ReleaseDC(top_, dc), 0) << "not this window's context";
    const Hgdi bitmap = CreateCompatibleBitmap(dc, 2, 2);
    EXPECT_FALSE(SelectObject(dc, bitmap)) << "a window's context draws on the window";
    DeleteObject(bitmap);

    RECT r{0, 0, 3, 3};
    EXPECT_TRUE(FillRect(dc, &r, GetStockObject(WHITE_BRUSH)));
    // After the child is destroyed its context stays held, but drawing through it fails; release
    // still returns 1.
    DestroyWindow(child_);
    EXPECT_FALSE(FillRect(dc, &r, GetStockObject(WHITE_BRUSH)));
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1));
    EXPECT_EQ(ReleaseDC(child_, dc), 1);
    EXPECT_TRUE(Damage().IsEmpty()) << "nothing to present for a destroyed window";
}

TEST_F(GdiWindowContext, GetUpdateRgnCopiesTheUpdateRegion) {
    // rgn only receives the copy; its 1 x 1 starting contents are replaced.
    const Hrgn rgn = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetUpdateRgn(top_, rgn, false), NULLREGION);
    RECT a{0, 0, 10, 10}, b{20, 0, 25, 5};
    InvalidateRect(top_, &a, false);
    InvalidateRect(top_, &b, false);
    // The two rectangles do not touch, giving a complex region; x = 15 lies in the gap between x =
    // 10 and x = 20.
    EXPECT_EQ(GetUpdateRgn(top_, rgn, false), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(rgn, 22, 2));
    EXPECT_FALSE(PtInRegion(rgn, 15, 2));
    ValidateRect(top_, nullptr);
    // Validating the window leaves rgn unchanged because GetUpdateRgn copied the region into it.
    EXPECT_TRUE(PtInRegion(rgn, 22, 2)) << "a copy";
    EXPECT_EQ(GetUpdateRgn(Hwnd{987654}, rgn, false), ERROR);
    // An unknown window or a null destination region both give ERROR.
    EXPECT_EQ(GetUpdateRgn(top_, Hrgn{}, false), ERROR);
    DeleteObject(rgn);
}

}  // namespace
}  // namespace os
