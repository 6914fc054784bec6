#pragma once
// Helpers for tests that draw: read pixels as interface colours, check that a
// rectangle has one colour, and save what was drawn as a PNG to look at.
#include <cstddef>
#include <string>

#include "platform/gdi/Gdi.h"

namespace os::testing {

// The surface a context draws on (a window's client surface or a bitmap), and the
// pixels of a bitmap; nullptr when there is none.
const Surface* SurfaceOf(Hdc dc);
const Surface* BitmapSurface(Hgdi bitmap);

// The colour at a point (surface coordinates for a surface, logical coordinates for
// a context, whatever its clip: the top-left device pixel of a logical pixel on a
// scaled surface); CLR_INVALID outside the surface.
COLORREF PixelAt(const Surface& s, int x, int y);
COLORREF PixelAt(Hdc dc, int x, int y);

// The outcome of comparing every pixel of a rectangle with one colour; on a
// mismatch, the first pixel (in rows from the top) that differs.
struct RectCheck {
    bool ok = true;
    POINT at;
    COLORREF found = 0;
    explicit operator bool() const { return ok; }
    std::string Describe() const;
};
RectCheck CheckRect(const Surface& s, const RECT& r, COLORREF expected);
// For a context: every device pixel of the logical rectangle; `at` is logical.
RectCheck CheckRect(Hdc dc, const RECT& r, COLORREF expected);

bool SavePng(const Surface& s, const std::string& path);
bool SavePng(Hdc dc, const std::string& path);

// Where a test puts a picture for people to look at: NAME in the build folder's
// test-pictures folder (made when missing), wherever the test runs from.
std::string PicturePath(const std::string& name);

// The drawing handles alive right now (stock objects not counted). A fixture takes
// them at its start and compares at its end: a region, pen, brush, font, bitmap or
// context that a test's drawing created and never deleted shows as a difference.
struct HandleCounts {
    std::size_t regions = 0;
    std::size_t objects = 0;  // pens, brushes, fonts and bitmaps
    std::size_t contexts = 0;
    friend bool operator==(const HandleCounts&, const HandleCounts&) = default;
    std::string Describe() const;
};
HandleCounts LiveHandles();

}  // namespace os::testing
