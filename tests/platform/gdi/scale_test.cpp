// Drawing at display scale 2: every logical pixel is a square of 2 x 2 device pixels,
// text is drawn from a font of twice the size, and callers keep logical coordinates
// (window sizes, clips, measured text, reported damage).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "MemoryCanvas.h"
#include "platform/base/DisplayScale.h"
#include "platform/base/SysColors.h"
#include "platform/display/headless/Testing.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Testing.h"
#include "platform/window/Window.h"

namespace os {
namespace {

using test::MemoryCanvas;
using test::Picture;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kFace = 0xC0C0C0;

class Scale2 : public ::testing::Test {
protected:
    testing::HeadlessSession session_{2};
};

// Shapes on a 4 x 3 logical canvas, seen as its 8 x 6 device pixels: '#' white.
TEST_F(Scale2, ShapesCoverWholeLogicalPixels) {
    const Hgdi white = GetStockObject(WHITE_BRUSH);
    const Hgdi wide = CreatePen(PS_SOLID, 2, kWhite);
    const Hgdi thin = CreatePen(PS_SOLID, 1, kWhite);
    struct Row {
        const char* what;
        std::function<void(Hdc)> draw;
        const char* expected;
    } rows[] = {
        {"FillRect (1,1)-(3,2)", [&](Hdc dc) { RECT r{1, 1, 3, 2}; FillRect(dc, &r, white); },
         "......../......../..####../..####../......../........"},
        {"FrameRect around everything: a two-pixel frame",
         [&](Hdc dc) { RECT r{0, 0, 4, 3}; FrameRect(dc, &r, white); },
         "########/########/##....##/##....##/########/########"},
        {"a one-pixel pen across, ending short of (3,1)",
         [&](Hdc dc) { SelectObject(dc, thin); MoveToEx(dc, 0, 1, nullptr); LineTo(dc, 3, 1); },
         "......../......../######../######../......../........"},
        {"a one-pixel pen down the last column",
         [&](Hdc dc) { SelectObject(dc, thin); MoveToEx(dc, 3, 0, nullptr); LineTo(dc, 3, 3); },
         "......##/......##/......##/......##/......##/......##"},
        {"a two-pixel pen: a square of two logical pixels per step",
         [&](Hdc dc) { SelectObject(dc, wide); MoveToEx(dc, 1, 1, nullptr); LineTo(dc, 3, 1); },
         "######../######../######../######../......../........"},
        {"SetPixel paints the whole logical pixel", [&](Hdc dc) { SetPixel(dc, 1, 2, kWhite); },
         "......../......../......../......../..##..../..##...."},
        {"a clip of column 1 only", [&](Hdc dc) {
             IntersectClipRect(dc, 1, 0, 2, 3);
             RECT all{0, 0, 4, 3};
             FillRect(dc, &all, white);
         },
         "..##..../..##..../..##..../..##..../..##..../..##...."},
        {"InvertRect of one logical pixel", [&](Hdc dc) { RECT r{0, 0, 1, 1}; InvertRect(dc, &r); },
         "##....../##....../......../......../......../........"},
        {"the focus frame dots every other logical pixel",
         [&](Hdc dc) { RECT r{0, 0, 4, 3}; DrawFocusRect(dc, &r); },
         "##..##../##..##../......##/......##/##..##../##..##.."},
    };
    for (const Row& row : rows) {
        MemoryCanvas c(4, 3, kBlack);
        ASSERT_EQ(c.Width(), 8);
        ASSERT_EQ(c.Height(), 6);
        row.draw(c.Dc());
        EXPECT_EQ(Picture(c.Pixels(), RECT{0, 0, 8, 6}, kWhite), row.expected) << row.what;
        SelectObject(c.Dc(), GetStockObject(BLACK_PEN));
    }
    DeleteObject(wide);
    DeleteObject(thin);
}

TEST_F(Scale2, GetPixelReadsTheTopLeftDevicePixelAndBlitsCopyDevicePixels) {
    MemoryCanvas source(3, 2, kBlack);
    // Detail finer than a logical pixel: only the top-left device pixel of (1, 0).
    const_cast<Surface&>(source.Pixels()).SetPixel(2, 0, PixelFromColor(kWhite));
    EXPECT_EQ(GetPixel(source.Dc(), 1, 0), kWhite);
    EXPECT_EQ(GetPixel(source.Dc(), 0, 0), kBlack);

    MemoryCanvas dest(2, 2, kGrey);
    ASSERT_TRUE(BitBlt(dest.Dc(), 1, 1, 1, 1, source.Dc(), 1, 0, SRCCOPY));
    EXPECT_EQ(Picture(dest.Pixels(), RECT{0, 0, 4, 4}, kWhite), "..../..../..#./....")
        << "the fine detail arrives as it is, at logical (1, 1)";
    EXPECT_EQ(dest.At(3, 2), kBlack);
    EXPECT_EQ(dest.At(1, 1), kGrey) << "outside the block";
}

// The rows and columns of a surface part that hold colours other than bg.
RECT InkBox(const Surface& s, COLORREF bg) {
    RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            if (testing::PixelAt(s, x, y) == bg) continue;
            box = RECT{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
        }
    }
    return box;
}

Hgdi SansSerif(int height) {
    LOGFONT lf;
    lf.height = height;
    std::strcpy(lf.faceName, "MS Sans Serif");
    return CreateFontIndirect(&lf);
}

TEST_F(Scale2, TextIsDrawnFromAFontOfTwiceTheSizeNotFromDoubledPixels) {
    const Hgdi font = SansSerif(18);
    const std::string text = "Hg";
    // The same text on a canvas of scale 1 for comparison.
    SetDisplayScale(1);
    MemoryCanvas one(30, 20, kWhite);
    SetDisplayScale(2);
    MemoryCanvas two(30, 20, kWhite);
    ASSERT_EQ(two.Width(), 60);
    for (MemoryCanvas* c : {&one, &two}) {
        SelectObject(c->Dc(), font);
        SetTextColor(c->Dc(), kBlack);
        SetBkMode(c->Dc(), TRANSPARENT);
        TextOut(c->Dc(), 2, 1, text.data(), static_cast<int>(text.size()));
    }
    const RECT ink1 = InkBox(one.Pixels(), kWhite);
    const RECT ink2 = InkBox(two.Pixels(), kWhite);
    ASSERT_FALSE(ink1.IsEmpty());
    // Same place and twice the size, within the hinting of each size.
    EXPECT_NEAR(ink2.top, 2 * ink1.top, 2);
    EXPECT_NEAR(ink2.Height(), 2 * ink1.Height(), 2);
    EXPECT_NEAR(ink2.left, 2 * ink1.left, 2);
    EXPECT_NEAR(ink2.Width(), 2 * ink1.Width(), 3);
    // Doubled pixels would make every aligned 2 x 2 block one colour; real glyphs at
    // twice the size have edges inside the blocks.
    int mixedBlocks = 0;
    const Surface& s = two.Pixels();
    for (int y = 0; y + 1 < s.Height(); y += 2) {
        for (int x = 0; x + 1 < s.Width(); x += 2) {
            const std::uint32_t p = s.Pixel(x, y);
            if (s.Pixel(x + 1, y) != p || s.Pixel(x, y + 1) != p || s.Pixel(x + 1, y + 1) != p) ++mixedBlocks;
        }
    }
    EXPECT_GT(mixedBlocks, 10);
    for (MemoryCanvas* c : {&one, &two}) SelectObject(c->Dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(Scale2, MeasuredTextIsLogicalAndCoversWhatIsDrawn) {
    const Hgdi font = SansSerif(18);
    MemoryCanvas c(100, 20, kWhite);
    SelectObject(c.Dc(), font);
    const Hdc measure = CreateCompatibleDC(Hdc{});
    SelectObject(measure, font);
    for (const std::string text : {"H", "Hel", "Hello, world", "Browse..."}) {
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32(measure, text.data(), static_cast<int>(text.size()), &size));
        EXPECT_EQ(size.cy, 18) << "the cell height stays the font's logical height";
        SIZE onCanvas{};
        GetTextExtentPoint32(c.Dc(), text.data(), static_cast<int>(text.size()), &onCanvas);
        EXPECT_EQ(onCanvas.cx, size.cx) << "a measuring context and the drawing one agree";
        // An opaque background covers exactly the pen's advance in device pixels: the
        // measured width rounds it up, so the caret or the next piece goes no more
        // than one device pixel beyond the text.
        c.Fill(kWhite);
        SetBkMode(c.Dc(), OPAQUE);
        SetBkColor(c.Dc(), kGrey);
        SetTextColor(c.Dc(), kGrey);
        TextOut(c.Dc(), 0, 0, text.data(), static_cast<int>(text.size()));
        const RECT box = InkBox(c.Pixels(), kWhite);
        EXPECT_EQ(box.left, 0) << text;
        EXPECT_EQ(box.bottom, 36) << text;
        EXPECT_TRUE(box.right == 2 * size.cx || box.right == 2 * size.cx - 1)
            << text << ": drawn to " << box.right << ", measured " << size.cx;
    }
    TEXTMETRIC m;
    ASSERT_TRUE(GetTextMetrics(measure, &m));
    EXPECT_EQ(m.height, 18);
    EXPECT_EQ(m.ascent + m.descent, 18);
    EXPECT_NEAR(m.ascent, 14, 1);
    DeleteDC(measure);
    SelectObject(c.Dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

// A 20 x 10 pop-up window: logical everywhere except its surface.
class Scale2Window : public Scale2 {
protected:
    Scale2Window() {
        WNDCLASS wc;
        wc.proc = &DefWindowProc;
        wc.className = "ScaleTest";
        wc.background = GetSysColorBrush(COLOR_BTNFACE).value;
        RegisterClass(&wc);
        top_ = CreateWindowEx(0, "ScaleTest", "T", WS_POPUP | WS_VISIBLE, 100, 50, 20, 10, Hwnd{}, Hmenu{},
                              Hinstance{}, nullptr);
        testing::RunUntilIdle();
        testing::Backend().TakeDamage(top_);
    }
    const Surface& Pixels() const { return *testing::ClientPixels(top_); }

    Hwnd top_;
};

TEST_F(Scale2Window, TheSurfaceHoldsTwiceThePixelsOfTheLogicalClientArea) {
    RECT client{};
    ASSERT_TRUE(GetClientRect(top_, &client));
    EXPECT_EQ(client, (RECT{0, 0, 20, 10}));
    ASSERT_EQ(Pixels().Width(), 40);
    ASSERT_EQ(Pixels().Height(), 20);
    EXPECT_TRUE(testing::CheckRect(Pixels(), RECT{0, 0, 40, 20}, kFace)) << "erased all over";

    SetWindowPos(top_, Hwnd{}, 0, 0, 25, 12, SWP_NOMOVE | SWP_NOZORDER);
    testing::RunUntilIdle();
    EXPECT_EQ(Pixels().Width(), 50);
    EXPECT_EQ(Pixels().Height(), 24);
    EXPECT_TRUE(testing::CheckRect(Pixels(), RECT{0, 0, 50, 24}, kFace)) << "the new part is erased too";
}

// The raised bevel of a control: the left and top lines light, then the right and
// bottom lines dark, one logical pixel each; at scale 2 each is two device pixels.
TEST_F(Scale2Window, ABevelIsTwoDevicePixelsWide) {
    const Hdc dc = GetDC(top_);
    const Hgdi light = CreatePen(PS_SOLID, 1, kWhite);
    const Hgdi dark = CreatePen(PS_SOLID, 1, kGrey);
    const RECT r{2, 1, 12, 8};
    SelectObject(dc, light);
    MoveToEx(dc, r.left, r.top, nullptr);
    LineTo(dc, r.left, r.bottom);
    MoveToEx(dc, r.left, r.top, nullptr);
    LineTo(dc, r.right, r.top);
    SelectObject(dc, dark);
    MoveToEx(dc, r.right - 1, r.top, nullptr);
    LineTo(dc, r.right - 1, r.bottom);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.right, r.bottom - 1);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(light);
    DeleteObject(dark);
    EXPECT_EQ(ReleaseDC(top_, dc), 1);
    EXPECT_EQ(testing::Backend().TakeDamage(top_).Extents(), r) << "damage is reported in logical pixels";

    // Device rows 2..15 and columns 4..23: the bevel, then the face inside.
    const Surface& s = Pixels();
    EXPECT_TRUE(testing::CheckRect(s, RECT{4, 2, 22, 4}, kWhite)) << "top line, two rows";
    EXPECT_TRUE(testing::CheckRect(s, RECT{4, 4, 6, 14}, kWhite)) << "left line, two columns";
    EXPECT_TRUE(testing::CheckRect(s, RECT{22, 2, 24, 16}, kGrey)) << "right line, two columns";
    EXPECT_TRUE(testing::CheckRect(s, RECT{4, 14, 24, 16}, kGrey)) << "bottom line, two rows";
    EXPECT_TRUE(testing::CheckRect(s, RECT{6, 4, 22, 14}, kFace)) << "inside";
    EXPECT_TRUE(testing::CheckRect(s, RECT{0, 0, 40, 2}, kFace)) << "above";
    EXPECT_TRUE(testing::CheckRect(s, RECT{24, 2, 40, 16}, kFace)) << "right of it";
}

TEST_F(Scale2Window, PaintingFollowsLogicalInvalidation) {
    RECT part{5, 2, 7, 4};
    InvalidateRect(top_, &part, true);
    Hrgn update = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(top_, update, false), SIMPLEREGION);
    RECT box{};
    GetRgnBox(update, &box);
    EXPECT_EQ(box, part);
    // Paint the invalid part black through the update clip: only its device pixels change.
    const Hdc dc = GetDC(top_);
    SelectClipRgn(dc, update);
    DeleteObject(update);
    RECT all{0, 0, 20, 10};
    FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(testing::CheckRect(dc, part, kBlack)) << "the test helpers read logical pixels too";
    EXPECT_EQ(testing::PixelAt(dc, 7, 3), kFace);
    ReleaseDC(top_, dc);
    EXPECT_TRUE(testing::CheckRect(Pixels(), RECT{10, 4, 14, 8}, kBlack));
    EXPECT_EQ(testing::PixelAt(Pixels(), 9, 4), kFace);
    EXPECT_EQ(testing::PixelAt(Pixels(), 14, 7), kFace);
    EXPECT_EQ(testing::PixelAt(Pixels(), 10, 8), kFace);
}

}  // namespace
}  // namespace os
