// Update regions, WM_PAINT and its default processing, and what drawing tells the
// display.
#include "tests/platform/window/WindowFixture.h"

#include "platform/gdi/Gdi.h"
#include "platform/window/ClientSurface.h"

namespace os::test {
namespace {

using Paint = WindowTest;

RECT Extents(Hwnd w) {
    return detail::UpdateRegion(w)->Extents();
}

TEST_F(Paint, UpdateRegionGrowsAndIsValidatedPieceByPiece) {
    const Hwnd w = Make("w", kFrameStyle | WS_VISIBLE, {0, 0, 208, 128});  // client 200 x 100
    os::testing::RunUntilIdle();
    ASSERT_TRUE(detail::UpdateRegion(w)->IsEmpty());

    RECT first{10, 10, 20, 20};
    InvalidateRect(w, &first, false);
    RECT second{50, 40, 60, 50};
    InvalidateRect(w, &second, false);
    RECT outside{190, 90, 300, 300};
    InvalidateRect(w, &outside, false);  // kept only inside the client area
    EXPECT_EQ(Extents(w), (RECT{10, 10, 200, 100}));
    EXPECT_FALSE(detail::UpdateRegion(w)->Contains(30, 30));

    ValidateRect(w, &outside);
    EXPECT_EQ(Extents(w), (RECT{10, 10, 60, 50}));
    ValidateRect(w, &first);
    EXPECT_EQ(Extents(w), second);
    ValidateRect(w, nullptr);
    EXPECT_TRUE(detail::UpdateRegion(w)->IsEmpty());

    InvalidateRect(w, nullptr, false);
    EXPECT_EQ(Extents(w), (RECT{0, 0, 200, 100}));
    EXPECT_FALSE(InvalidateRect(Hwnd{4242}, nullptr, false));
}

TEST_F(Paint, DefaultPaintErasesWithTheClassBackgroundAndValidates) {
    const Hwnd w = Make("w", kFrameStyle | WS_VISIBLE, {0, 0, 208, 128});
    // The class library stores a colour value as the background: here the button
    // face system colour (0xC0C0C0).
    SetClassLong(w, GCL_HBRBACKGROUND, 0x8000000F);
    os::testing::RunUntilIdle();
    const Surface* pixels = os::testing::ClientPixels(w);
    EXPECT_EQ(pixels->Pixel(0, 0), PixelFromColor(0xC0C0C0));
    EXPECT_EQ(pixels->Pixel(199, 99), PixelFromColor(0xC0C0C0));
    EXPECT_TRUE(detail::UpdateRegion(w)->IsEmpty());
    EXPECT_FALSE(os::testing::Backend().TakeDamage(w).IsEmpty());

    // Only the update region is erased, and only when the invalidation asked for it.
    SetClassLong(w, GCL_HBRBACKGROUND, RGB(255, 0, 0));
    RECT part{10, 10, 20, 20};
    InvalidateRect(w, &part, true);
    os::testing::RunUntilIdle();
    EXPECT_EQ(pixels->Pixel(10, 10), PixelFromColor(RGB(255, 0, 0)));
    EXPECT_EQ(pixels->Pixel(19, 19), PixelFromColor(RGB(255, 0, 0)));
    EXPECT_EQ(pixels->Pixel(20, 20), PixelFromColor(0xC0C0C0));
    EXPECT_EQ(os::testing::Backend().TakeDamage(w).Extents(), part);
    Forget();
    InvalidateRect(w, nullptr, false);
    os::testing::RunUntilIdle();
    EXPECT_EQ(Numbers(w), (std::vector<std::uint32_t>{WM_PAINT}));
    EXPECT_EQ(pixels->Pixel(30, 30), PixelFromColor(0xC0C0C0));

    // A form answers WM_ERASEBKGND itself and paints everything in WM_PAINT.
    Forget();
    React([](Hwnd, std::uint32_t m, Wparam, Lparam) -> std::optional<Lresult> {
        if (m == WM_ERASEBKGND) return 1;
        return std::nullopt;
    });
    InvalidateRect(w, nullptr, true);
    os::testing::RunUntilIdle();
    EXPECT_EQ(Numbers(w), (std::vector<std::uint32_t>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(pixels->Pixel(30, 30), PixelFromColor(0xC0C0C0));

    // The library's "no colour" value erases nothing.
    SetClassLong(w, GCL_HBRBACKGROUND, 0x1FFFFFFF);
    React(nullptr);
    Forget();
    InvalidateRect(w, nullptr, true);
    os::testing::RunUntilIdle();
    EXPECT_EQ(Numbers(w, {WM_ERASEBKGND}).size(), 1u);
    EXPECT_EQ(pixels->Pixel(30, 30), PixelFromColor(0xC0C0C0));
}

TEST_F(Paint, HiddenAndMinimizedWindowsWaitWithTheirPaint) {
    const Hwnd w = Make("w", kFrameStyle, {0, 0, 208, 128});
    os::testing::RunUntilIdle();
    EXPECT_TRUE(Numbers(w, {WM_PAINT}).empty());
    EXPECT_FALSE(detail::UpdateRegion(w)->IsEmpty());  // kept for when it shows
    ShowWindow(w, SW_SHOWMINNOACTIVE);
    os::testing::RunUntilIdle();
    EXPECT_TRUE(Numbers(w, {WM_PAINT}).empty());
    ShowWindow(w, SW_RESTORE);
    os::testing::RunUntilIdle();
    EXPECT_EQ(Numbers(w, {WM_PAINT}).size(), 1u);

    Forget();
    InvalidateRect(w, nullptr, false);
    EXPECT_TRUE(UpdateWindow(w));  // painted at once, not through the queue
    EXPECT_EQ(Numbers(w, {WM_PAINT}).size(), 1u);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, Hwnd{}, 0, 0, PM_REMOVE));
}

TEST_F(Paint, GrowingTheWindowInvalidatesWhatIsNew) {
    const Hwnd w = Make("w", kFrameStyle | WS_VISIBLE, {0, 0, 208, 128});  // client 200 x 100
    os::testing::RunUntilIdle();
    // Mark the old pixels so that keeping them shows.
    Surface* s = detail::ClientSurface(w, nullptr);
    s->SetPixel(5, 5, 0x123456);
    SetWindowPos(w, Hwnd{}, 0, 0, 258, 148, SWP_NOMOVE | SWP_NOZORDER);  // client 250 x 120
    s = detail::ClientSurface(w, nullptr);
    EXPECT_EQ(s->Width(), 250);
    EXPECT_EQ(s->Pixel(5, 5), 0x123456u);
    Region expected(RECT{0, 0, 250, 120});
    expected.Subtract(RECT{0, 0, 200, 100});
    EXPECT_TRUE(detail::UpdateRegion(w)->Equals(expected));

    // Shrinking invalidates nothing and clips what was invalid.
    ValidateRect(w, nullptr);
    InvalidateRect(w, nullptr, false);
    SetWindowPos(w, Hwnd{}, 0, 0, 108, 78, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Extents(w), (RECT{0, 0, 100, 50}));
}

TEST_F(Paint, DrawingThroughAWindowContextReachesTheDisplay) {
    const Hwnd w = Make("w", kFrameStyle | WS_VISIBLE, {0, 0, 208, 128});
    os::testing::RunUntilIdle();
    os::testing::Backend().TakeDamage(w);
    const Hdc dc = GetDC(w);
    ASSERT_TRUE(dc);
    RECT r{30, 40, 50, 45};
    FillRect(dc, &r, GetSysColorBrush(5));
    ReleaseDC(w, dc);
    EXPECT_EQ(os::testing::Backend().TakeDamage(w).Extents(), r);
    EXPECT_EQ(os::testing::ClientPixels(w)->Pixel(30, 40), PixelFromColor(0xFFFFFF));
}

}  // namespace
}  // namespace os::test
