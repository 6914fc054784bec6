/*
 * Test helpers that read what a context or bitmap holds by reaching into the context and object
 * tables. Calls that take a context scale logical coordinates up to device pixels, then add the
 * origin that SurfaceOf reports. CheckRect maps a failing device pixel back to logical
 * coordinates. LiveHandles gathers the live counts of the region, object and context tables so
 * fixtures can compare them.
 */
#include "platform/gdi/Testing.h"

#include <cstdio>
#include <filesystem>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/HandleCounts.h"
#include "platform/gdi/Png.h"

namespace os::testing {

namespace {

// A handle that names no context gives nullptr. The origin written here is the device-pixel offset
// added to scaled coordinates.
const Surface* SurfaceAndOrigin(Hdc dc, POINT* origin) {
    detail::DeviceContext* c = detail::ContextOf(dc);
    return c ? detail::SurfaceOf(*c, origin) : nullptr;
}

}  // namespace

const Surface* SurfaceOf(Hdc dc) {
    POINT origin;
    return SurfaceAndOrigin(dc, &origin);
}

const Surface* BitmapSurface(Hgdi bitmap) {
    detail::GdiObject* o = detail::ObjectOf(bitmap);
    detail::Bitmap* b = o ? o->AsBitmap() : nullptr;
    return b ? &b->surface : nullptr;
}

COLORREF PixelAt(const Surface& s, int x, int y) {
    // Bounds are checked first, so reads outside the surface give CLR_INVALID instead of touching
    // memory.
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return CLR_INVALID;
    return ColorFromPixel(s.Pixel(x, y));
}

COLORREF PixelAt(Hdc dc, int x, int y) {
    POINT origin;
    const Surface* s = SurfaceAndOrigin(dc, &origin);
    if (s == nullptr) return CLR_INVALID;
    // The point is scaled first and then offset; at scale 2 with origin (10, 0), logical (3, 4) is
    // scaled to device pixels and then moved 10 to the right.
    return PixelAt(*s, ScaleUp(x, s->Scale()) + origin.x, ScaleUp(y, s->Scale()) + origin.y);
}

std::string RectCheck::Describe() const {
    if (ok) return "all pixels as expected";
    // snprintf truncates the message to fit the 96-byte buffer.
    char text[96];
    std::snprintf(text, sizeof text, "pixel (%d, %d) is 0x%06X", at.x, at.y, static_cast<unsigned>(found));
    return text;
}

// Rows are scanned top to bottom and stop at the first mismatch. A pixel outside the surface reads
// as CLR_INVALID and so fails the check, while an empty rectangle passes.
RectCheck CheckRect(const Surface& s, const RECT& r, COLORREF expected) {
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = PixelAt(s, x, y);
            if (c != expected) return RectCheck{false, POINT{x, y}, c};
        }
    }
    return RectCheck{};
}

RectCheck CheckRect(Hdc dc, const RECT& r, COLORREF expected) {
    POINT origin;
    const Surface* s = SurfaceAndOrigin(dc, &origin);
    // With no surface, the check fails at the rectangle's top-left corner with CLR_INVALID as the
    // colour found.
    if (s == nullptr) return RectCheck{false, POINT{r.left, r.top}, CLR_INVALID};
    const int scale = s->Scale();
    RECT device = ScaleUp(r, scale);
    OffsetRect(&device, origin.x, origin.y);
    RectCheck check = CheckRect(*s, device, expected);
    // FloorDiv rounds toward minus infinity, so a device pixel left of the origin maps to the
    // correct logical pixel. On success the mapped default point would be shifted by the origin,
    // so it is reset to keep `at` at its default.
    check.at = POINT{FloorDiv(check.at.x - origin.x, scale), FloorDiv(check.at.y - origin.y, scale)};
    if (check.ok) check.at = POINT{};
    return check;
}

bool SavePng(const Surface& s, const std::string& path) { return SaveSurfacePng(s, path); }

bool SavePng(Hdc dc, const std::string& path) {
    const Surface* s = SurfaceOf(dc);
    return s != nullptr && SaveSurfacePng(*s, path);
}

std::string PicturePath(const std::string& name) {
    // The folder comes from the SARVELO_TEST_PICTURES build definition. A failure to create it is
    // ignored, so the path is still returned and a later save to it fails instead.
    const std::filesystem::path folder(SARVELO_TEST_PICTURES);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return (folder / name).string();
}

HandleCounts LiveHandles() {
    return HandleCounts{detail::LiveRegionCount(), detail::LiveObjectCount(), detail::LiveContextCount()};
}

std::string HandleCounts::Describe() const {
    return std::to_string(regions) + " regions, " + std::to_string(objects) + " pens, brushes, fonts and bitmaps, " +
           std::to_string(contexts) + " contexts";
}

}  // namespace os::testing
