/*
 * Implements the shared geometry, painting and hit-testing of visuals. A visual's children split
 * into built-in parts and user children. The parts are the first InternalCount entries recorded by
 * EndInternals; the user children follow them. Parts sit in the visual's own rectangle and user
 * children in its client area. Only parts follow SetColor and size changes through
 * ArrangeInternals. Paint runs front to back: children, last added first, then PaintSelf, which
 * fills the visual and excludes its rectangle. GetRectInWindow turns bounds into the nearest
 * windowed owner's coordinates.
 */
#include "ui/core/XVisual.h"


#include "platform/gdi/Gdi.h"
#include "platform/gdi/UniqueHandles.h"
#include "platform/window/Window.h"

namespace ui {

void XVisual::Create(XClass* owner) {
    XClass::Create(owner);
    Visible = true;
    Enabled = true;
    auto* visualOwner = dynamic_cast<XVisual*>(owner);
    // Colour is inherited from a visual owner at creation. Later changes to the owner's colour
    // reach only its parts.
    Color = visualOwner != nullptr ? visualOwner->Color : ColorButtonFace;
}

bool XVisual::GetEnabled() { return Enabled; }
void XVisual::SetEnabled(bool enabled) { Enabled = enabled; }
bool XVisual::GetVisible() { return Visible; }
void XVisual::SetVisible(bool visible) { Visible = visible; }
Rect XVisual::GetBounds() { return Bounds; }

void XVisual::SetBounds(const Rect& r) {
    if (EqualRect(r, Bounds)) return;
    const std::int32_t oldWidth = Width();
    const std::int32_t oldHeight = Height();
    Bounds = r;
    // Only a change of size, not a move, rearranges the parts.
    if (InternalCount > 0 && (Width() != oldWidth || Height() != oldHeight)) ArrangeInternals();
}

void XVisual::SetColor(ColorValue color) {
    if (color == Color) return;
    Color = color;
    // Built-in parts take their owner's colour; user children keep their own.
    for (std::int32_t i = 0; i < InternalCount; ++i) {
        if (auto* part = dynamic_cast<XVisual*>(Child(i))) part->SetColor(color);
    }
    // Repaints even when the visual has no parts.
    Invalidate();
}

os::Lresult XVisual::WindowProc(os::WindowMessage& message) {
    // The platform's default handling of the message.
    return os::DefWindowProc(message.Handle, message.Msg, message.WParam, message.LParam);
}

void XVisual::PaintChild(os::Hdc dc, const Rect&, std::int32_t index) {
    const Rect w = GetRectInWindow();
    // c is the client area in window coordinates.
    const Rect c = OffsetRect(GetClientRect(), w.Left, w.Top);
    auto* child = dynamic_cast<XVisual*>(Child(index));
    if (child == nullptr || !child->GetVisible()) return;
    Rect r = child->GetRectInWindow();
    if (os::Hrgn paintRegion = GetPaintRegion()) {
        // A child that does not meet the region being painted is not painted at all.
        const os::UniqueRgn area = os::MakeRectRgn(r.Left, r.Top, r.Right, r.Bottom);
        const int kind = os::CombineRgn(area.Get(), area.Get(), paintRegion, os::RGN_AND);
        if (kind == os::ERROR || kind == os::NULLREGION) return;
    }
    // A child larger than the client area has its paint rectangle cut to the client's width and
    // height, keeping its top-left corner.
    if (r.Right - r.Left > c.Right - c.Left) r.Right = r.Left + (c.Right - c.Left);
    if (r.Bottom - r.Top > c.Bottom - c.Top) r.Bottom = r.Top + (c.Bottom - c.Top);
    child->Paint(dc, r);
}

void XVisual::PaintChildren(os::Hdc dc, const Rect& r) {
    // Front to back: user children (the last added first), then the built-in parts.
    for (std::int32_t i = ChildCount() - 1; i >= 0; --i) PaintChild(dc, r, i);
}

os::Hwnd XVisual::GetHandle() { return os::Hwnd{}; }
os::Hrgn XVisual::GetPaintRegion() { return os::Hrgn{}; }

void XVisual::ExcludeRect(os::Hdc dc, const Rect& r) { os::ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom); }
void XVisual::ExcludeRegion(os::Hdc dc, os::Hrgn region) { os::ExtSelectClipRgn(dc, region, os::RGN_DIFF); }
void XVisual::IncludeRegion(os::Hdc dc, os::Hrgn region) { os::ExtSelectClipRgn(dc, region, os::RGN_OR); }

bool XVisual::CreateHandle() {
    // A windowless visual only passes the request on to its children, and reports that it created
    // no handle.
    RealizeChildren();
    return false;
}

os::Hwnd XVisual::GetParentHandle(bool create) {
    // Non-windowed owners are skipped. The nearest windowed owner answers with its handle, or,
    // with create set, is first asked to create one.
    for (XClass* o = Owner; o != nullptr; o = o->Owner) {
        auto* visual = dynamic_cast<XVisual*>(o);
        if (visual == nullptr || !visual->IsWindowed()) continue;
        if (visual->HandleAllocated()) return visual->GetHandle();
        if (!create) return os::Hwnd{};
        visual->CreateHandle();
        return visual->HandleAllocated() ? visual->GetHandle() : os::Hwnd{};
    }
    return os::Hwnd{};
}

void XVisual::ArrangeInternals() {}

Rect XVisual::GetRectInWindow() {
    // Each non-windowed owner adds its own offset. User children also add the owner's client
    // offset; parts do not. Example: a child at (5,5) in a panel at (10,20) with client origin
    // (2,2) lands at (17,27).
    Rect r = GetBounds();
    auto* owner = dynamic_cast<XVisual*>(Owner);
    if (owner == nullptr || owner->IsWindowed()) return r;
    const Rect w = owner->GetRectInWindow();
    r = OffsetRect(r, w.Left, w.Top);
    if (owner->Children->IndexOf(this) >= owner->InternalCount) {
        const Rect c = owner->GetClientRect();
        r = OffsetRect(r, c.Left, c.Top);
    }
    return r;
}

bool XVisual::HandleAllocated() { return false; }

void XVisual::Paint(os::Hdc dc, const Rect& r) {
    PaintChildren(dc, r);
    PaintSelf(dc, r);
}

std::int32_t XVisual::Left() { return GetBounds().Left; }
std::int32_t XVisual::Top() { return GetBounds().Top; }
std::int32_t XVisual::Width() {
    const Rect b = GetBounds();
    return b.Right - b.Left;
}
std::int32_t XVisual::Height() {
    const Rect b = GetBounds();
    return b.Bottom - b.Top;
}

void XVisual::SetWidth(std::int32_t width) {
    // Keeps Left and moves only Right. SetHeight does the same with Top and Bottom.
    Rect b = GetBounds();
    b.Right = b.Left + width;
    SetBounds(b);
}

void XVisual::SetHeight(std::int32_t height) {
    Rect b = GetBounds();
    b.Bottom = b.Top + height;
    SetBounds(b);
}

void XVisual::MoveTo(Point p) {
    const Rect b = GetBounds();
    SetBounds(MakeRect(p.X, p.Y, p.X + (b.Right - b.Left), p.Y + (b.Bottom - b.Top)));
}

std::int32_t XVisual::UserChildCount() const { return ChildCount() - InternalCount; }
XClass* XVisual::UserChild(std::int32_t index) const {
    // A negative index gives null; it never reaches a part.
    if (index < 0) return nullptr;
    return Child(InternalCount + index);
}

// Children added between BeginInternals and EndInternals count as parts. EndInternals counts every
// child so far, so it must come before any user child is added.
void XVisual::BeginInternals() { BuildingInternals = true; }
void XVisual::EndInternals() {
    BuildingInternals = false;
    InternalCount = ChildCount();
}
void XVisual::RequestArrange() {
    // Arrangement is held back while parts are being built.
    if (!BuildingInternals) ArrangeInternals();
}

void XVisual::FreeChildren() {
    // Last added first, like Destroy.
    for (std::int32_t i = ChildCount() - 1; i >= 0; --i) {
        if (XClass* child = Child(i)) child->Free();
    }
}

void XVisual::RealizeChildren() {
    for (std::int32_t i = ChildCount() - 1; i >= 0; --i) {
        if (auto* visual = dynamic_cast<XVisual*>(Child(i))) visual->CreateHandle();
    }
}

XVisual* XVisual::ChildAt(std::int32_t x, std::int32_t y, bool enabledOnly) {
    // x and y are relative to this visual. Adding its window offset makes them comparable with the
    // children's window rectangles; a windowed visual is its own origin.
    Rect w = IsWindowed() ? Rect{} : GetRectInWindow();
    const Point p = MakePoint(x + w.Left, y + w.Top);
    // Searched from the last added, which is painted in front, so the topmost hit wins. Parts are
    // never hit.
    for (std::int32_t i = UserChildCount() - 1; i >= 0; --i) {
        auto* child = dynamic_cast<XVisual*>(UserChild(i));
        if (child == nullptr || !child->GetVisible()) continue;
        if (enabledOnly && !child->GetEnabled()) continue;
        if (PointInRect(p, child->GetRectInWindow())) return child;
    }
    return nullptr;
}

void XVisual::FillBackground(os::Hdc dc, const Rect& r) {
    const os::UniqueGdi brush(os::CreateSolidBrush(ResolveColor(Color)));
    const os::RECT area = ToRECT(r);
    os::FillRect(dc, &area, brush.Get());
}

void XVisual::PaintSelf(os::Hdc dc, const Rect& r) {
    FillBackground(dc, r);
    // Excluding its rectangle after filling keeps owners and the form from painting over it.
    ExcludeRect(dc, r);
}

}  // namespace ui
