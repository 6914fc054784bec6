#pragma once
// A device context: a surface (a window's client surface or the bitmap of a memory
// context), the logical origin on it, a clip region and the drawing state. Every
// drawing operation starts with a DrawTarget, which resolves the surface and the
// clip in surface coordinates once, and then loops over the clip's rectangles.
//
// Callers speak logical pixels; a surface may hold several device pixels for each
// (DisplayScale.h). The DrawTarget maps logical coordinates to the surface by origin
// and factor, so that a rectangle, a line, a clip or a glyph covers the same part of
// the window at every factor, with the detail of the finer grid.
#include <memory>
#include <vector>

#include "platform/base/DisplayScale.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Objects.h"

namespace os::detail {

// What a window's context draws on: the surface that holds the window's client
// area, where the client origin lies on it, and the client rectangle. Set by GetDC,
// so that drawing on memory surfaces never calls the window system.
struct WindowArea {
    Surface* surface = nullptr;
    POINT origin;
    RECT client;  // (0, 0, width, height)
};
// False once the window is gone.
using WindowAreaFn = bool (*)(Hwnd w, WindowArea* area);

struct DeviceContext {
    Hwnd window;
    WindowAreaFn windowArea = nullptr;
    Hgdi bitmap;  // memory contexts only
    Hgdi pen;
    Hgdi brush;
    Hgdi font;
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    POINT position;
    bool hasClip = false;
    Region clip;  // logical coordinates, meaningful when hasClip
    // The part of the surface this context has drawn on, in logical coordinates.
    RECT damage;

    // The clip in surface coordinates, cut to the drawable area; rebuilt when the
    // clip, the surface, the origin or the area changes.
    Region deviceClip;
    std::vector<RECT> deviceClipRects;
    bool deviceClipValid = false;
    const Surface* clipSurface = nullptr;
    RECT clipArea;
    POINT clipOrigin;

    bool IsWindow() const { return windowArea != nullptr; }
    void ClipChanged() { deviceClipValid = false; }

    Pen& SelectedPen() { return *ObjectOf(pen)->AsPen(); }
    Brush& SelectedBrush() { return *ObjectOf(brush)->AsBrush(); }
    Font& SelectedFont() { return *ObjectOf(font)->AsFont(); }
};

// nullptr for an unknown or deleted context.
DeviceContext* ContextOf(Hdc h);
// A new context with the default objects selected (black pen, white brush, system font).
Hdc NewContext(Hwnd window, WindowAreaFn windowArea);
// Deselects the context's objects and frees it.
void FreeContext(Hdc h);

// The surface of a context, where the context's logical (0, 0) lies on it (in device
// pixels) and, when `area` is given, the drawable area in surface coordinates: a
// window's client rectangle or the whole bitmap, cut to the surface. nullptr when
// there is no surface.
Surface* SurfaceOf(DeviceContext& dc, POINT* origin, RECT* area = nullptr);
// The drawable area in logical coordinates: where drawing goes without a clip.
RECT LogicalBounds(DeviceContext& dc);

// Resolved at the start of a drawing operation. Invalid when the context is unknown
// or its window is gone; the operation then draws nothing.
class DrawTarget {
public:
    explicit DrawTarget(Hdc h);

    bool Valid() const { return surface_ != nullptr; }
    DeviceContext& Dc() { return *dc_; }
    Surface& Pixels() { return *surface_; }
    // Where logical (0, 0) lies on the surface, in device pixels.
    POINT Origin() const { return origin_; }
    // Device pixels per logical pixel in each direction.
    int Scale() const { return scale_; }
    // The clip in surface coordinates, inside the surface.
    const Region& Clip() const { return dc_->deviceClip; }

    RECT ToDevice(RECT r) const {
        r = ScaleUp(r, scale_);
        OffsetRect(&r, origin_.x, origin_.y);
        return r;
    }
    POINT ToDevice(POINT p) const { return POINT{ScaleUp(p.x, scale_) + origin_.x, ScaleUp(p.y, scale_) + origin_.y}; }

    // Calls fn(RECT) for each part of the surface rectangle r that lies inside the
    // clip, and records those parts as drawn.
    template <class Fn>
    void ForEachClipped(const RECT& r, Fn fn) {
        if (r.IsEmpty()) return;
        for (const RECT& c : dc_->deviceClipRects) {
            RECT part;
            if (IntersectRect(&part, &r, &c)) {
                AddDamage(part);
                fn(part);
            }
        }
    }

    // Same for a region in surface coordinates.
    template <class Fn>
    void ForEachClipped(const Region& r, Fn fn) {
        Region visible(r);
        visible.Intersect(Clip());
        for (const RECT& part : visible.Rects()) {
            AddDamage(part);
            fn(part);
        }
    }

    void AddDamage(const RECT& deviceRect);

private:
    DeviceContext* dc_ = nullptr;
    Surface* surface_ = nullptr;
    POINT origin_;
    int scale_ = 1;
};

}  // namespace os::detail
