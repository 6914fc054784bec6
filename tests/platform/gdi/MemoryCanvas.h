#pragma once
// A memory context with its own bitmap, filled with one colour, for pixel tests.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Testing.h"

namespace os::test {

class MemoryCanvas {
public:
    MemoryCanvas(int width, int height, COLORREF fill = 0x000000)
        : dc_(CreateCompatibleDC(Hdc{})), bitmap_(CreateCompatibleBitmap(dc_, width, height)) {
        SelectObject(dc_, bitmap_);
        Fill(fill);
    }
    ~MemoryCanvas() {
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    Hdc Dc() const { return dc_; }
    Hgdi Bitmap() const { return bitmap_; }
    const Surface& Pixels() const { return *testing::BitmapSurface(bitmap_); }
    int Width() const { return Pixels().Width(); }
    int Height() const { return Pixels().Height(); }

    // Fills the whole bitmap, whatever the clip.
    void Fill(COLORREF color) { const_cast<Surface&>(Pixels()).Fill(Pixels().Bounds(), PixelFromColor(color)); }
    COLORREF At(int x, int y) const { return testing::PixelAt(Pixels(), x, y); }
    testing::RectCheck Check(const RECT& r, COLORREF c) const { return testing::CheckRect(Pixels(), r, c); }

private:
    Hdc dc_;
    Hgdi bitmap_;
};

// Pixels of a surface as text, one character per pixel: '#' where the colour is
// `ink`, '.' elsewhere; rows separated by '/'. Makes small pictures readable in
// expectations.
inline std::string Picture(const Surface& s, const RECT& r, COLORREF ink) {
    std::string out;
    for (int y = r.top; y < r.bottom; ++y) {
        if (y > r.top) out += '/';
        for (int x = r.left; x < r.right; ++x) out += testing::PixelAt(s, x, y) == ink ? '#' : '.';
    }
    return out;
}

}  // namespace os::test
