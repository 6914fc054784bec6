// Draws a picture with most of the drawing layer (bevels, hatches, text in several
// colours, a focus rectangle, every pen style) and writes it to
// test-pictures/gdi_picture.png in the build folder, beside the control gallery's
// picture, for a person to look at.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "MemoryCanvas.h"

namespace os {
namespace {

using test::MemoryCanvas;

constexpr COLORREF kFace = 0xC0C0C0;
constexpr COLORREF kHighlight = 0xDFDFDF;  // face blended with white
constexpr COLORREF kShadow = 0x606060;     // face blended with black

void Line(Hdc dc, COLORREF color, int x0, int y0, int x1, int y1) {
    const Hgdi pen = CreatePen(PS_SOLID, 0, color);
    const Hgdi old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// One ring of a bevel: top-left lines first, then right and bottom, which take the
// top-right and bottom-left corners.
void Ring(Hdc dc, RECT r, COLORREF topLeft, COLORREF bottomRight) {
    Line(dc, topLeft, r.left, r.top, r.left, r.bottom);
    Line(dc, topLeft, r.left, r.top, r.right, r.top);
    Line(dc, bottomRight, r.right - 1, r.top, r.right - 1, r.bottom);
    Line(dc, bottomRight, r.left, r.bottom - 1, r.right, r.bottom - 1);
}

void Text(Hdc dc, int x, int y, const char* s, COLORREF color, int height = 18, int weight = FW_NORMAL,
          bool underline = false) {
    LOGFONT lf;
    lf.height = height;
    lf.weight = weight;
    lf.underline = underline;
    std::strcpy(lf.faceName, "MS Sans Serif");
    const Hgdi font = CreateFontIndirect(&lf);
    const Hgdi old = SelectObject(dc, font);
    SetTextColor(dc, color);
    TextOut(dc, x, y, s, static_cast<int>(std::strlen(s)));
    SelectObject(dc, old);
    DeleteObject(font);
}

TEST(GdiPicture, DrawsATestPictureForPeopleToCheck) {
    MemoryCanvas c(420, 300, kFace);
    const Hdc dc = c.Dc();

    // A raised button with a caption and a focus frame, and a sunken field.
    RECT button{10, 10, 130, 36};
    Ring(dc, button, kHighlight, kShadow);
    SetBkMode(dc, TRANSPARENT);
    Text(dc, 32, 14, "Browse", 0x000000);
    RECT focus{13, 13, 127, 33};
    DrawFocusRect(dc, &focus);
    RECT field{140, 10, 410, 36};
    Ring(dc, field, kShadow, kHighlight);
    RECT inside{141, 11, 409, 35};
    FillRect(dc, &inside, GetSysColorBrush(5));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, 0x800000);
    Text(dc, 145, 15, "C:/files/old version.bin", 0xFFFFFF);
    SetBkMode(dc, TRANSPARENT);

    // The six hatches, then a solid and a pattern of the check-box mark.
    for (int h = HS_HORIZONTAL; h <= HS_DIAGCROSS; ++h) {
        RECT r{10 + h * 50, 50, 50 + h * 50, 90};
        const Hgdi brush = CreateHatchBrush(h, 0x000080);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, 0xFFFFFF);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        FrameRect(dc, &r, GetStockObject(BLACK_BRUSH));
    }
    Hrgn mark = CreateRectRgn(1, 3, 3, 5);
    const RECT parts[] = {{2, 5, 4, 7}, {4, 4, 5, 6}, {5, 3, 6, 5}, {6, 2, 7, 4}};
    for (const RECT& p : parts) {
        Hrgn r = CreateRectRgnIndirect(&p);
        CombineRgn(mark, mark, r, RGN_OR);
        DeleteObject(r);
    }
    RECT box{320, 50, 332, 62};
    Ring(dc, box, kShadow, kHighlight);
    RECT boxIn{321, 51, 331, 61};
    FillRect(dc, &boxIn, GetSysColorBrush(5));
    OffsetRgn(mark, 322, 52);
    FillRgn(dc, mark, GetStockObject(BLACK_BRUSH));
    DeleteObject(mark);

    // Every pen style, opaque gaps in white on the left half, transparent on the right.
    for (unsigned style = PS_SOLID; style <= PS_INSIDEFRAME; ++style) {
        const int y = 105 + static_cast<int>(style) * 8;
        const Hgdi pen = CreatePen(style, 0, 0x000000);
        SelectObject(dc, pen);
        SetBkColor(dc, 0xFFFFFF);
        SetBkMode(dc, OPAQUE);
        MoveToEx(dc, 10, y, nullptr);
        LineTo(dc, 200, y);
        SetBkMode(dc, TRANSPARENT);
        MoveToEx(dc, 210, y, nullptr);
        LineTo(dc, 410, y);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
    const Hgdi wide = CreatePen(PS_SOLID, 5, 0x008000);
    SelectObject(dc, wide);
    MoveToEx(dc, 10, 170, nullptr);
    LineTo(dc, 200, 190);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);

    // Text in colours and styles, and a gauge-like bar with inverted text.
    SetBkMode(dc, TRANSPARENT);
    Text(dc, 10, 200, "Red", 0x0000FF);
    Text(dc, 60, 200, "Green", 0x008000);
    Text(dc, 130, 200, "Blue", 0xFF0000);
    Text(dc, 190, 200, "Bold", 0x000000, 18, FW_BOLD);
    Text(dc, 250, 200, "Underlined", 0x000000, 18, FW_NORMAL, true);
    Text(dc, 10, 225, "Large 32 px cell: Ap \xC3\xA9t\xC3\xA9 \xE9t\xE9", 0x000000, 32);
    RECT bar{10, 265, 410, 290};
    FillRect(dc, &bar, GetSysColorBrush(2));
    Text(dc, 180, 268, "42%", 0xFFFFFF);
    RECT half{210, 265, 410, 290};
    BitBlt(dc, half.left, half.top, half.right - half.left, half.bottom - half.top, Hdc{}, 0, 0, DSTINVERT);

    // What a person should see, checked where it is certain.
    EXPECT_EQ(c.At(10, 10), kHighlight);
    EXPECT_EQ(c.At(129, 10), kShadow) << "the right line takes the top-right corner";
    EXPECT_EQ(c.At(10, 35), kShadow) << "the bottom line takes the bottom-left corner";
    EXPECT_EQ(c.At(13, 13), kFace ^ 0xFFFFFFu) << "focus dot";
    EXPECT_EQ(c.At(14, 13), kFace);
    EXPECT_EQ(c.At(324, 55), 0x000000u) << "check mark";
    EXPECT_EQ(c.At(10, 50), 0x000000u) << "hatch frame";

    const std::filesystem::path file = testing::PicturePath("gdi_picture.png");
    std::filesystem::remove(file);
    ASSERT_TRUE(testing::SavePng(dc, file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
}  // namespace os
