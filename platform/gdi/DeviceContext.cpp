/*
 * Keeps every device context in one process-wide handle table and counts how often each GDI object
 * is selected into a context. NewContext and FreeContext add and remove those counts for the four
 * object slots together. SelectObject changes one slot at a time and uses selectedInto to keep a
 * bitmap bound to at most one context. SurfaceOf resolves what a context draws on, asking the
 * window callback again on each call for window contexts. DrawTarget caches the clip in device
 * pixels on the context and rebuilds it only when the clip, surface, area or origin no longer
 * matches the cached ones.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/base/HandleTable.h"
#include "platform/gdi/HandleCounts.h"

namespace os {

namespace detail {

namespace {

// A function-local static, so the table is built on first use, even when a context is made during
// another object's static initialisation.
HandleTable<Hdc, DeviceContext>& Contexts() {
    static HandleTable<Hdc, DeviceContext> table;
    return table;
}

// Handles that ObjectOf does not resolve are skipped, so the four slots can be walked without
// checking each one.
void Select(Hgdi h) {
    if (GdiObject* o = ObjectOf(h)) ++o->selections;
}

void Deselect(Hgdi h) {
    if (GdiObject* o = ObjectOf(h)) --o->selections;
}

}  // namespace

DeviceContext* ContextOf(Hdc h) { return Contexts().Find(h); }

Hdc NewContext(Hwnd window, WindowAreaFn windowArea) {
    auto dc = std::make_unique<DeviceContext>();
    dc->window = window;
    dc->windowArea = windowArea;
    dc->pen = GetStockObject(BLACK_PEN);
    dc->brush = GetStockObject(WHITE_BRUSH);
    dc->font = GetStockObject(SYSTEM_FONT);
    // Only memory contexts get a bitmap; a window context leaves the slot unset and draws through
    // windowArea instead.
    if (!windowArea) dc->bitmap = DefaultBitmap();
    for (Hgdi h : {dc->pen, dc->brush, dc->font, dc->bitmap}) Select(h);
    return Contexts().Add(std::move(dc));
}

void FreeContext(Hdc h) {
    DeviceContext* dc = ContextOf(h);
    if (dc == nullptr) return;
    for (Hgdi o : {dc->pen, dc->brush, dc->font, dc->bitmap}) Deselect(o);
    // The bitmap is unbound only when it names this context; a stock bitmap, which SelectObject
    // never binds, is left as it is.
    if (GdiObject* o = ObjectOf(dc->bitmap)) {
        if (Bitmap* b = o->AsBitmap(); b && b->selectedInto == h) b->selectedInto = Hdc{};
    }
    Contexts().Remove(h);
}

Surface* SurfaceOf(DeviceContext& dc, POINT* origin, RECT* area) {
    *origin = POINT{};
    Surface* surface = nullptr;
    RECT drawable;
    if (dc.windowArea) {
        WindowArea w;
        if (!dc.windowArea(dc.window, &w) || w.surface == nullptr) return nullptr;
        surface = w.surface;
        const int scale = surface->Scale();
        *origin = POINT{ScaleUp(w.origin.x, scale), ScaleUp(w.origin.y, scale)};
        drawable = ScaleUp(w.client, scale);
        OffsetRect(&drawable, origin->x, origin->y);
    } else {
        GdiObject* o = ObjectOf(dc.bitmap);
        Bitmap* b = o ? o->AsBitmap() : nullptr;
        if (b == nullptr) return nullptr;
        surface = &b->surface;
        drawable = surface->Bounds();
    }
    if (area != nullptr) {
        const RECT bounds = surface->Bounds();
        // When the client lies wholly off the surface, area comes out empty, but the surface is
        // still returned.
        IntersectRect(area, &drawable, &bounds);
    }
    return surface;
}

RECT LogicalBounds(DeviceContext& dc) {
    POINT origin;
    RECT area;
    const Surface* s = SurfaceOf(dc, &origin, &area);
    if (s == nullptr) return RECT{};
    // Continuing the example: the offset gives (0,0,200,100), and dividing by 2 gives
    // (0,0,100,50).
    OffsetRect(&area, -origin.x, -origin.y);
    // Surfaces hold whole logical pixels, so this divides exactly.
    const int scale = s->Scale();
    return RECT{FloorDiv(area.left, scale), FloorDiv(area.top, scale), FloorDiv(area.right, scale),
                FloorDiv(area.bottom, scale)};
}

DrawTarget::DrawTarget(Hdc h) : dc_(ContextOf(h)) {
    if (dc_ == nullptr) return;
    RECT area;
    surface_ = SurfaceOf(*dc_, &origin_, &area);
    if (surface_ == nullptr) return;
    scale_ = surface_->Scale();
    DeviceContext& dc = *dc_;
    // The cached device clip is reused only while it is valid and was built for this surface, area
    // and origin. A window that has moved or been resized changes area or origin and so forces a
    // rebuild.
    if (!dc.deviceClipValid || dc.clipSurface != surface_ || dc.clipArea != area || dc.clipOrigin != origin_) {
        if (dc.hasClip) {
            dc.deviceClip = dc.clip;
            dc.deviceClip.Scale(scale_);
            // The clip is scaled before it is translated because it is logical: it is enlarged
            // first and then shifted by the device origin. Cutting it to area keeps drawing inside
            // the client rectangle and the surface.
            dc.deviceClip.Translate(origin_.x, origin_.y);
            dc.deviceClip.Intersect(area);
        } else {
            dc.deviceClip.SetRect(area);
        }
        // The rectangles are copied out once here, so ForEachClipped loops over a ready list
        // instead of asking the region on every call.
        dc.deviceClipRects = dc.deviceClip.Rects();
        dc.deviceClipValid = true;
        dc.clipSurface = surface_;
        dc.clipArea = area;
        dc.clipOrigin = origin_;
    }
}

void DrawTarget::AddDamage(const RECT& deviceRect) {
    RECT part = deviceRect;
    // Damage is stored relative to the logical origin and merged by union, so within this code it
    // only grows.
    OffsetRect(&part, -origin_.x, -origin_.y);
    const RECT logical = LogicalCover(part, scale_);
    UnionRect(&dc_->damage, &dc_->damage, &logical);
}

std::size_t LiveContextCount() { return Contexts().Size(); }

}  // namespace detail

using detail::ContextOf;
using detail::DeviceContext;
using detail::GdiObject;
using detail::ObjectOf;

// The argument is ignored: every memory context starts on DefaultBitmap, whatever context it is
// made compatible with.
Hdc CreateCompatibleDC(Hdc) { return detail::NewContext(Hwnd{}, nullptr); }

bool DeleteDC(Hdc dc) {
    if (ContextOf(dc) == nullptr) return false;
    detail::FreeContext(dc);
    return true;
}

bool GdiFlush() { return true; }

Hgdi SelectObject(Hdc h, Hgdi object) {
    DeviceContext* dc = ContextOf(h);
    GdiObject* o = ObjectOf(object);
    if (dc == nullptr || o == nullptr) return Hgdi{};
    Hgdi* slot = nullptr;
    if (o->AsPen()) {
        slot = &dc->pen;
    } else if (o->AsBrush()) {
        slot = &dc->brush;
    } else if (o->AsFont()) {
        slot = &dc->font;
    } else if (detail::Bitmap* b = o->AsBitmap()) {
        // Window contexts draw on the window's surface, so they refuse bitmaps with a null handle.
        if (dc->IsWindow()) return Hgdi{};
        // A bitmap may be bound to one context at a time; selecting it again into the context that
        // holds it is allowed.
        if (b->selectedInto && b->selectedInto != h) return Hgdi{};
        if (!o->stock) b->selectedInto = h;
        if (GdiObject* old = ObjectOf(dc->bitmap)) {
            // The outgoing bitmap is unbound unless it is the one being selected again, which
            // would otherwise lose the binding just set.
            if (detail::Bitmap* ob = old->AsBitmap(); ob && dc->bitmap != object) ob->selectedInto = Hdc{};
        }
        slot = &dc->bitmap;
        // The surface changes with the bitmap, so the cached device clip must be rebuilt.
        dc->ClipChanged();
    }
    // The new object is counted before the old one is released, so reselecting the same object
    // leaves its count unchanged.
    const Hgdi previous = *slot;
    ++o->selections;
    if (GdiObject* old = ObjectOf(previous)) --old->selections;
    *slot = object;
    return previous;
}

COLORREF SetTextColor(Hdc h, COLORREF color) {
    DeviceContext* dc = ContextOf(h);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->textColor;
    // Only the low 24 bits are kept; the previous value is returned as it was stored.
    dc->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetTextColor(Hdc h) {
    DeviceContext* dc = ContextOf(h);
    return dc ? dc->textColor : CLR_INVALID;
}

COLORREF SetBkColor(Hdc h, COLORREF color) {
    DeviceContext* dc = ContextOf(h);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->bkColor;
    dc->bkColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetBkColor(Hdc h) {
    DeviceContext* dc = ContextOf(h);
    return dc ? dc->bkColor : CLR_INVALID;
}

int SetBkMode(Hdc h, int mode) {
    DeviceContext* dc = ContextOf(h);
    // An unknown context or mode returns 0 and leaves the state unchanged.
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

int GetBkMode(Hdc h) {
    DeviceContext* dc = ContextOf(h);
    return dc ? dc->bkMode : 0;
}

int SetROP2(Hdc h, int rop) {
    DeviceContext* dc = ContextOf(h);
    // Codes outside R2_BLACK to R2_WHITE are refused with 0.
    if (dc == nullptr || rop < R2_BLACK || rop > R2_WHITE) return 0;
    const int previous = dc->rop2;
    dc->rop2 = rop;
    return previous;
}

int GetROP2(Hdc h) {
    DeviceContext* dc = ContextOf(h);
    return dc ? dc->rop2 : 0;
}

}  // namespace os
