// Window contexts against a stand-in for the window system's client-surface seam:
// one window whose client area starts at (5, 3) of a larger surface.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Testing.h"
#include "platform/window/ClientSurface.h"

namespace os {
namespace {

constexpr Hwnd kWindow{77};

struct FakeWindowSystem {
    std::optional<Surface> surface;
    Region update;
    std::vector<RECT> changed;
};

FakeWindowSystem& Fake() {
    static FakeWindowSystem fake;
    return fake;
}

}  // namespace

namespace detail {

Surface* ClientSurface(Hwnd w, POINT* clientOrigin) {
    if (w != kWindow || !Fake().surface) return nullptr;
    if (clientOrigin != nullptr) *clientOrigin = POINT{5, 3};
    return &*Fake().surface;
}

Region* UpdateRegion(Hwnd w) { return w == kWindow && Fake().surface ? &Fake().update : nullptr; }

void ClientPixelsChanged(Hwnd, const RECT& r) { Fake().changed.push_back(r); }

}  // namespace detail

namespace {

class GdiWindowContext : public ::testing::Test {
protected:
    void SetUp() override {
        Fake().surface.emplace(30, 20, 0x000000);
        Fake().update.SetEmpty();
        Fake().changed.clear();
    }
};

TEST_F(GdiWindowContext, DrawsInClientCoordinatesAndReportsWhatItDrew) {
    const Hdc dc = GetDC(kWindow);
    ASSERT_TRUE(dc);
    RECT r{1, 2, 4, 6};
    FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
    SetPixel(dc, 10, 0, 0xFFFFFF);
    EXPECT_EQ(testing::PixelAt(*Fake().surface, 6, 5), 0xFFFFFFu) << "client (1, 2) is surface (6, 5)";
    EXPECT_EQ(testing::PixelAt(dc, 1, 2), 0xFFFFFFu);
    EXPECT_TRUE(Fake().changed.empty()) << "reported on release";
    EXPECT_EQ(ReleaseDC(kWindow, dc), 1);
    ASSERT_EQ(Fake().changed.size(), 1u);
    EXPECT_EQ(Fake().changed[0], (RECT{1, 0, 11, 6})) << "the union of what was drawn, in client coordinates";
    EXPECT_FALSE(DeleteDC(dc)) << "released";

    // A context that drew nothing reports nothing; a clipped-away fill neither.
    const Hdc quiet = GetDC(kWindow);
    IntersectClipRect(quiet, 0, 0, 2, 2);
    RECT away{10, 10, 12, 12};
    FillRect(quiet, &away, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(ReleaseDC(kWindow, quiet), 1);
    EXPECT_EQ(Fake().changed.size(), 1u);
}

TEST_F(GdiWindowContext, ClipIsInClientCoordinatesAndBoundedByTheSurface) {
    const Hdc dc = GetDC(kWindow);
    const Hrgn clip = CreateRectRgn(-5, -3, 2, 2);
    EXPECT_EQ(SelectClipRgn(dc, clip), SIMPLEREGION);
    RECT all{-100, -100, 100, 100};
    FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(testing::CheckRect(*Fake().surface, RECT{0, 0, 7, 5}, 0xFFFFFF));
    EXPECT_TRUE(testing::CheckRect(*Fake().surface, RECT{7, 0, 30, 20}, 0x000000));
    EXPECT_TRUE(testing::CheckRect(*Fake().surface, RECT{0, 5, 7, 20}, 0x000000));
    // Without a clip, the whole surface is reachable (in client coordinates it
    // starts at (-5, -3)).
    SelectClipRgn(dc, Hrgn{});
    EXPECT_EQ(ExcludeClipRect(dc, -5, -3, 25, 17), NULLREGION);
    DeleteObject(clip);
    ReleaseDC(kWindow, dc);
}

TEST_F(GdiWindowContext, WrongWindowsAndVanishedWindows) {
    EXPECT_FALSE(GetDC(Hwnd{}));
    EXPECT_FALSE(GetDC(Hwnd{78}));
    const Hdc dc = GetDC(kWindow);
    EXPECT_EQ(ReleaseDC(Hwnd{78}, dc), 0);
    const Hgdi bitmap = CreateCompatibleBitmap(dc, 2, 2);
    EXPECT_FALSE(SelectObject(dc, bitmap)) << "a window's context draws on the window";
    DeleteObject(bitmap);

    RECT r{0, 0, 3, 3};
    FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
    Fake().surface.reset();  // the window is destroyed while the context is out
    EXPECT_FALSE(FillRect(dc, &r, GetStockObject(WHITE_BRUSH)));
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1));
    EXPECT_EQ(ReleaseDC(kWindow, dc), 1);
    EXPECT_TRUE(Fake().changed.empty()) << "nothing to present for a destroyed window";
}

TEST_F(GdiWindowContext, GetUpdateRgnCopiesTheUpdateRegion) {
    const Hrgn rgn = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetUpdateRgn(kWindow, rgn, false), NULLREGION);
    Fake().update.Union(RECT{0, 0, 10, 10});
    Fake().update.Union(RECT{20, 0, 25, 5});
    EXPECT_EQ(GetUpdateRgn(kWindow, rgn, false), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(rgn, 22, 2));
    Fake().update.SetEmpty();
    EXPECT_TRUE(PtInRegion(rgn, 22, 2)) << "a copy";
    EXPECT_EQ(GetUpdateRgn(Hwnd{78}, rgn, false), ERROR);
    EXPECT_EQ(GetUpdateRgn(kWindow, Hrgn{}, false), ERROR);
    DeleteObject(rgn);
}

}  // namespace
}  // namespace os
