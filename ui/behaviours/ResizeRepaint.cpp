/*
 * When a form is resized by moving only its left edge, its top edge or both, copies the part of
 * its client picture that can be kept to where it now belongs, then invalidates the form.
 * ResizeHandler reads the rectangles of WM_NCCALCSIZE and builds the new client rectangle as a
 * region. RemoveAnchoredAreas takes out of that region the controls and frames that must not be
 * copied. TakeOut and TakeOutFrame do the region arithmetic. The handler runs only while
 * AppletRunning.
 */
#include "ui/behaviours/ResizeRepaint.h"

#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UniqueHandles.h"
#include "platform/window/Window.h"
#include "ui/core/XApplet.h"
#include "ui/core/XForm.h"

namespace ui {

namespace {

MessageHandler Handler() { return MessageHandler::Free<&ResizeHandler>(); }

void TakeOut(os::Hrgn region, const Rect& r, Point origin) {
    const os::UniqueRgn area =
        os::MakeRectRgn(r.Left + origin.X, r.Top + origin.Y, r.Right + origin.X, r.Bottom + origin.Y);
    // Subtracts r, shifted from window to screen coordinates by origin, from region.
    os::CombineRgn(region, region, area.Get(), os::RGN_DIFF);
}

// The frame of a control: its rectangle from the moved edge's side of its client
// area on, less the client area itself.
void TakeOutFrame(os::Hrgn region, XControl* x, Rect r, Point origin) {
    const Rect w = x->GetRectInWindow();
    const Rect client = OffsetRect(x->GetClientRect(), w.Left, w.Top);
    const os::UniqueRgn frame = os::MakeRectRgn(r.Left, r.Top, r.Right, r.Bottom);
    const os::UniqueRgn inside = os::MakeRectRgn(client.Left, client.Top, client.Right, client.Bottom);
    os::CombineRgn(frame.Get(), frame.Get(), inside.Get(), os::RGN_DIFF);
    os::OffsetRgn(frame.Get(), origin.X, origin.Y);
    // Only the frame between r and the client area is removed; the client area stays in the
    // region.
    os::CombineRgn(region, region, frame.Get(), os::RGN_DIFF);
}

}  // namespace

void InstallResizeHandler() {
    if (Applet != nullptr) InstallHandler(Applet, Handler());
}

// grownLeft and grownUp are positive when the window grew to the left or upward. Example: the left
// edge dragged from 100 to 80 gives grownLeft 20, so a top band's left frame part up to
// client.Left+20 stays in the region. Only stretched children are descended into.
void RemoveAnchoredAreas(XVisual* visual, std::uint8_t edges, os::Hrgn region, Point origin, std::int32_t grownLeft,
                         std::int32_t grownUp) {
    for (std::int32_t i = 0; i < visual->ChildCount(); ++i) {
        auto* x = dynamic_cast<XControl*>(visual->Child(i));
        if (x == nullptr || !x->GetVisible()) continue;
        const Rect w = x->GetRectInWindow();
        const Rect client = OffsetRect(x->GetClientRect(), w.Left, w.Top);
        if (edges & EdgeLeft) {
            if (x->Align == AlignRight) {
                TakeOut(region, w, origin);
            } else if (x->Align == AlignTop || x->Align == AlignBottom || x->Align == AlignClient) {
                Rect r = w;
                r.Left = client.Left + (grownLeft > 0 ? grownLeft : 0);
                TakeOutFrame(region, x, r, origin);
                RemoveAnchoredAreas(x, edges, region, origin, grownLeft, grownUp);
            }
        }
        if (edges & EdgeTop) {
            if (x->Align == AlignBottom) {
                TakeOut(region, w, origin);
            } else if (x->Align == AlignLeft || x->Align == AlignRight || x->Align == AlignClient) {
                Rect r = w;
                r.Top = client.Top + (grownUp > 0 ? grownUp : 0);
                TakeOutFrame(region, x, r, origin);
                RemoveAnchoredAreas(x, edges, region, origin, grownLeft, grownUp);
            }
        }
    }
}

void ResizeHandler(XWindow* sender, os::WindowMessage& message, os::Lresult&, bool&) {
    // A nonzero WParam means LParam points to NCCALCSIZE_PARAMS, with the new window rectangle,
    // the old window rectangle and the old client rectangle.
    if (!AppletRunning || message.Msg != os::WM_NCCALCSIZE || message.WParam == 0) return;
    auto* form = dynamic_cast<XForm*>(sender);
    if (form == nullptr) return;
    const auto* params = reinterpret_cast<const os::NCCALCSIZE_PARAMS*>(message.LParam);
    const Rect n = FromRECT(params->rgrc[0]);
    const Rect o = FromRECT(params->rgrc[1]);
    const Rect k = FromRECT(params->rgrc[2]);
    std::uint8_t edges = 0;
    if (n.Left != o.Left) edges |= EdgeLeft;
    if (n.Top != o.Top) edges |= EdgeTop;
    if (n.Right != o.Right) edges |= EdgeRight;
    if (n.Bottom != o.Bottom) edges |= EdgeBottom;
    // Any change of the right or bottom edge, or no change at all, leaves the default handling.
    // Example: left edge from 100 to 80 with the right edge fixed gives EdgeLeft and dx = -20.
    if (edges != EdgeLeft && edges != EdgeTop && edges != (EdgeLeft | EdgeTop)) return;
    const std::int32_t dx = (edges & EdgeLeft) ? n.Left - o.Left : 0;
    const std::int32_t dy = (edges & EdgeTop) ? n.Top - o.Top : 0;

    // The new client rectangle, in screen coordinates.
    Rect nc = OffsetRect(k, n.Left - o.Left, n.Top - o.Top);
    // Adds the width change to the offset client rectangle. Width +20 and an offset of -20 leave
    // nc.Right where it was.
    nc.Right += (n.Right - n.Left) - (o.Right - o.Left);
    nc.Bottom += (n.Bottom - n.Top) - (o.Bottom - o.Top);
    const os::UniqueRgn g = os::MakeRectRgn(nc.Left, nc.Top, nc.Right, nc.Bottom);
    RemoveAnchoredAreas(form, edges, g.Get(), MakePoint(nc.Left, nc.Top), o.Left - n.Left, o.Top - n.Top);

    // A: the kept area in the old client coordinates; B: A where the picture moves to.
    os::OffsetRgn(g.Get(), -k.Left, -k.Top);
    const os::UniqueRgn b = os::MakeRectRgn(0, 0, 0, 0);
    os::CombineRgn(b.Get(), g.Get(), os::Hrgn{}, os::RGN_COPY);
    os::OffsetRgn(b.Get(), -dx, -dy);
    // g becomes the part of the kept area that still lies inside it after the move by dx, dy.
    os::CombineRgn(g.Get(), g.Get(), b.Get(), os::RGN_AND);
    // A context of its own, released below: the clip goes with it.
    const os::Hdc dc = os::GetDC(form->Handle);
    os::SelectClipRgn(dc, g.Get());
    const std::int32_t width = (nc.Right - nc.Left) - (dx < 0 ? std::abs(dx) : 0);
    const std::int32_t height = (nc.Bottom - nc.Top) - (dy != 0 ? std::abs(dy) : 0);
    // Copies within one context from (0, 0) to (dx, dy), clipped to g.
    os::BitBlt(dc, dx, dy, width, height, dc, 0, 0, os::SRCCOPY);
    os::ReleaseDC(form->Handle, dc);
    // The whole form is repainted afterward, so every area left out of the copy is drawn too.
    form->Invalidate();
}

}  // namespace ui
