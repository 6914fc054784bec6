#pragma once
// The drawing interface of the platform layer: device contexts over window client
// areas and bitmaps, pens, brushes, fonts, regions, clipping, lines, fills, text and
// blits. Colours are 0x00BBGGRR (COLORREF); coordinates are the context's logical
// coordinates (client coordinates for a window's context). Right and bottom edges of
// every rectangle are excluded.
//
// Ownership: CreateCompatibleDC / DeleteDC and GetDC / ReleaseDC pair up; every
// Create... object is deleted with DeleteObject, which refuses stock objects and
// objects still selected into a context.
#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/base/Handles.h"
#include "platform/base/Region.h"
#include "platform/base/Surface.h"

namespace os {

// Binary raster operations of lines (SetROP2): how the pen colour P combines with the
// pixel D already there.
inline constexpr int R2_BLACK = 1;        // 0
inline constexpr int R2_NOTMERGEPEN = 2;  // ~(D | P)
inline constexpr int R2_MASKNOTPEN = 3;   // D & ~P
inline constexpr int R2_NOTCOPYPEN = 4;   // ~P
inline constexpr int R2_MASKPENNOT = 5;   // P & ~D
inline constexpr int R2_NOT = 6;          // ~D
inline constexpr int R2_XORPEN = 7;       // D ^ P
inline constexpr int R2_NOTMASKPEN = 8;   // ~(D & P)
inline constexpr int R2_MASKPEN = 9;      // D & P
inline constexpr int R2_NOTXORPEN = 10;   // ~(D ^ P)
inline constexpr int R2_NOP = 11;         // D
inline constexpr int R2_MERGENOTPEN = 12; // D | ~P
inline constexpr int R2_COPYPEN = 13;     // P
inline constexpr int R2_MERGEPENNOT = 14; // P | ~D
inline constexpr int R2_MERGEPEN = 15;    // D | P
inline constexpr int R2_WHITE = 16;       // 1

// Pen styles.
inline constexpr unsigned PS_SOLID = 0;
inline constexpr unsigned PS_DASH = 1;
inline constexpr unsigned PS_DOT = 2;
inline constexpr unsigned PS_DASHDOT = 3;
inline constexpr unsigned PS_DASHDOTDOT = 4;
inline constexpr unsigned PS_NULL = 5;
inline constexpr unsigned PS_INSIDEFRAME = 6;

// Brush styles and hatches.
inline constexpr unsigned BS_SOLID = 0;
inline constexpr unsigned BS_NULL = 1;
inline constexpr unsigned BS_HOLLOW = BS_NULL;
inline constexpr unsigned BS_HATCHED = 2;
inline constexpr unsigned BS_PATTERN = 3;
inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;  // "\" lines
inline constexpr int HS_BDIAGONAL = 3;  // "/" lines
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// ExtTextOut options.
inline constexpr unsigned ETO_OPAQUE = 2;
inline constexpr unsigned ETO_CLIPPED = 4;

// Region combination modes and region kinds (the answer of most region calls).
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// Block transfers.
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;
inline constexpr std::uint32_t DSTINVERT = 0x00550009;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;

// Font attributes.
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr std::uint8_t DEFAULT_PITCH = 0;
inline constexpr std::uint8_t FIXED_PITCH = 1;
inline constexpr std::uint8_t VARIABLE_PITCH = 2;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;
inline constexpr int LF_FACESIZE = 32;

// The answer of colour queries that have no colour to give.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct LOGPEN {
    unsigned style = PS_SOLID;
    POINT width;  // only x counts; 0 and 1 draw one-pixel lines
    COLORREF color = 0;
};

struct LOGBRUSH {
    unsigned style = BS_SOLID;
    COLORREF color = 0;
    // HS_* for BS_HATCHED; the bitmap handle's value for BS_PATTERN.
    std::uintptr_t hatch = 0;
};

struct LOGFONT {
    // > 0: cell height (ascent + descent) in pixels; < 0: em height; 0: cell height 16.
    std::int32_t height = 0;
    std::int32_t width = 0;  // not used: glyphs keep their own proportions
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = FW_NORMAL;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = DEFAULT_CHARSET;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = DEFAULT_PITCH;  // low two bits: the pitch
    char faceName[LF_FACESIZE] = {};
};

struct TEXTMETRIC {
    std::int32_t height = 0;  // ascent + descent
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t internalLeading = 0;  // cell height minus em height
    std::int32_t externalLeading = 0;
    std::int32_t aveCharWidth = 0;  // width of "x"
    std::int32_t maxCharWidth = 0;  // width of "W"
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underlined = 0;
    std::uint8_t struckOut = 0;
    std::uint8_t pitchAndFamily = 0;
};

// ---- Device contexts ---------------------------------------------------------
// A context over the whole client area of w (clip: the client rectangle); 0 for an
// invalid window. ReleaseDC reports what the context drew to the window system.
Hdc GetDC(Hwnd w);
int ReleaseDC(Hwnd w, Hdc dc);
// A memory context; its drawing goes to the bitmap selected into it (a 1x1 one at
// first). The reference context is not needed: every surface has the same format.
Hdc CreateCompatibleDC(Hdc reference);
// Frees any context, also a window's one whose ReleaseDC failed.
bool DeleteDC(Hdc dc);
// Drawing is immediate; kept for callers that flush before releasing a context.
bool GdiFlush();
// Copies w's update region into rgn; the region kind, or ERROR. `erase` is not
// acted on: nothing in the system asks for it.
int GetUpdateRgn(Hwnd w, Hrgn rgn, bool erase);

// ---- Objects -----------------------------------------------------------------
Hgdi CreatePen(unsigned style, int width, COLORREF color);
Hgdi CreatePenIndirect(const LOGPEN* pen);
Hgdi CreateSolidBrush(COLORREF color);
Hgdi CreateBrushIndirect(const LOGBRUSH* brush);
Hgdi CreateHatchBrush(int hatch, COLORREF color);
// Pattern brushes copy the bitmap's pixels, so the bitmap may be deleted afterwards.
Hgdi CreatePatternBrush(Hgdi bitmap);
// A solid brush of a system colour; a stock object, never deleted.
Hgdi GetSysColorBrush(int index);
Hgdi CreateFontIndirect(const LOGFONT* font);
// A bitmap of width x height pixels, black at first.
Hgdi CreateCompatibleBitmap(Hdc reference, int width, int height);
// Only 32-bit pixels (one plane, 0x00RRGGBB words) are supported; bits may be null.
Hgdi CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel, const void* bits);
Hgdi GetStockObject(int index);
// Selects a pen, brush, font or bitmap (memory contexts only); returns the object of
// the same kind that was selected before, or 0 on failure.
Hgdi SelectObject(Hdc dc, Hgdi object);
bool DeleteObject(Hgdi object);

COLORREF SetTextColor(Hdc dc, COLORREF color);  // the previous colour, or CLR_INVALID
COLORREF GetTextColor(Hdc dc);
COLORREF SetBkColor(Hdc dc, COLORREF color);
COLORREF GetBkColor(Hdc dc);
int SetBkMode(Hdc dc, int mode);  // the previous mode, or 0
int GetBkMode(Hdc dc);
int SetROP2(Hdc dc, int rop);  // the previous operation, or 0
int GetROP2(Hdc dc);

// ---- Regions -----------------------------------------------------------------
Hrgn CreateRectRgn(int left, int top, int right, int bottom);
Hrgn CreateRectRgnIndirect(const RECT* r);
bool SetRectRgn(Hrgn rgn, int left, int top, int right, int bottom);
// dest = src1 <mode> src2 (src2 is not read for RGN_COPY); dest may be a source.
int CombineRgn(Hrgn dest, Hrgn src1, Hrgn src2, int mode);
int OffsetRgn(Hrgn rgn, int dx, int dy);
int GetRgnBox(Hrgn rgn, RECT* box);
bool PtInRegion(Hrgn rgn, int x, int y);
bool EqualRgn(Hrgn a, Hrgn b);
bool DeleteObject(Hrgn rgn);

// ---- Clipping (regions in the context's logical coordinates) -----------------
// Selects a copy of rgn as the clip region; a null rgn removes the clip.
int SelectClipRgn(Hdc dc, Hrgn rgn);
// Combines the clip with rgn; without a clip the whole surface takes its place.
// RGN_COPY with a null rgn removes the clip.
int ExtSelectClipRgn(Hdc dc, Hrgn rgn, int mode);
// 1 and a copy in rgn when the context has a clip region, 0 when it has none, -1 on error.
int GetClipRgn(Hdc dc, Hrgn rgn);
int ExcludeClipRect(Hdc dc, int left, int top, int right, int bottom);
int IntersectClipRect(Hdc dc, int left, int top, int right, int bottom);

// ---- Lines -------------------------------------------------------------------
bool MoveToEx(Hdc dc, int x, int y, POINT* previous);
// From the current position up to, not including, (x, y); it becomes the current position.
bool LineTo(Hdc dc, int x, int y);
bool GetCurrentPositionEx(Hdc dc, POINT* position);

// ---- Fills -------------------------------------------------------------------
// Fills use the brush as it is; the raster operation only affects lines.
int FillRect(Hdc dc, const RECT* r, Hgdi brush);
int FrameRect(Hdc dc, const RECT* r, Hgdi brush);
bool FillRgn(Hdc dc, Hrgn rgn, Hgdi brush);
bool InvertRect(Hdc dc, const RECT* r);
// Inverts every other pixel of r's one-pixel frame; a second call restores them.
bool DrawFocusRect(Hdc dc, const RECT* r);
COLORREF SetPixel(Hdc dc, int x, int y, COLORREF color);  // CLR_INVALID when clipped
COLORREF GetPixel(Hdc dc, int x, int y);                  // CLR_INVALID outside

// ---- Text (bytes shown as UTF-8; other bytes as their Latin-1 character) -------
// The top of the text cell is at y.
bool TextOut(Hdc dc, int x, int y, const char* text, int length);
// dx, when given, holds the advance of each character in place of the font's.
bool ExtTextOut(Hdc dc, int x, int y, unsigned options, const RECT* rect, const char* text, unsigned length,
                const int* dx);
bool GetTextExtentPoint32(Hdc dc, const char* text, int length, SIZE* size);
bool GetTextMetrics(Hdc dc, TEXTMETRIC* metrics);

// ---- Blits -------------------------------------------------------------------
// SRCCOPY copies from src (source and destination may overlap); DSTINVERT inverts
// the destination and reads no source.
bool BitBlt(Hdc dest, int x, int y, int width, int height, Hdc src, int srcX, int srcY, std::uint32_t rop);

namespace detail {
// The region behind a region handle, for the window system; nullptr when invalid.
Region* RegionOf(Hrgn rgn);
}  // namespace detail

}  // namespace os
