/*
 * Drives the form's windowless controls from the native window's messages. WM_PAINT runs
 * PaintWindow, which keeps a live paint region that the controls' clipping calls shrink as each
 * one paints. WM_SIZE, SetBounds and CreateHandle ask the realign hook to place the children.
 * Focus is held in FocusedControl and changed through SetFocusedControl. ChangingFocus and
 * Destroying block the focus behaviour behind MoveFocus while a change or a teardown is under way.
 * Control-colour messages are sent back to the child window they name.
 */
#include "ui/core/XForm.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UniqueHandles.h"
#include "platform/window/Window.h"
#include "ui/core/XApplet.h"

namespace ui {

namespace {
constexpr std::int32_t kDefaultSpacing = 4;
// Control-colour messages of child native windows go back to the child, raised by this.
constexpr std::uint32_t kReflectedMessageOffset = 0xBC00;
}  // namespace

void XForm::Create(XClass* owner) {
    XWindow::Create(owner);
    Spacing = kDefaultSpacing;
    AutoAlign = true;
}

void XForm::Destroy() {
    // Destroying is set first, so controls freed below cannot move the focus. Focus and capture
    // are cleared before the controls go.
    Destroying = true;
    SetFocusedControl(nullptr);
    FocusedControl = nullptr;
    CaptureControl = nullptr;
    XWindow::Destroy();
}

void XForm::SetBounds(const Rect& r) {
    XWindow::SetBounds(r);
    // A resize from code realigns just as a WM_SIZE does.
    if (AutoAlign && RealignHook) RealignHook(this);
}

os::Lresult XForm::WindowProc(os::WindowMessage& message) {
    switch (message.Msg) {
    case os::WM_SIZE: {
        // The base handler may free the form; the watch tells whether it still exists before the
        // realign.
        ZWatch alive(this);
        const os::Lresult result = XWindow::WindowProc(message);
        if (alive.Alive() && RealignHook) RealignHook(this);
        return result;
    }
    case os::WM_PAINT:
        RealizeChildren();
        PaintWindow();
        return 0;
    case os::WM_ERASEBKGND:
        return 1;  // PaintWindow paints every pixel; nothing is erased beforehand
    default:
        break;
    }
    if (message.Msg >= os::WM_CTLCOLORMSGBOX && message.Msg <= os::WM_CTLCOLORSTATIC) {
        // The child's window handle is the message's lParam, and its answer is returned as the
        // form's own.
        return os::SendMessage(os::Hwnd{static_cast<std::uintptr_t>(message.LParam)},
                               message.Msg + kReflectedMessageOffset, message.WParam, message.LParam);
    }
    return XWindow::WindowProc(message);
}

void XForm::Focus() { XWindow::Focus(); }

void XForm::MoveFocus(std::uint32_t code) {
    // Ignored once the native window is gone, while the form is torn down, or inside
    // SetFocusedControl.
    if (NativeGone || Destroying || ChangingFocus) return;
    if (FocusMoveHook) FocusMoveHook(this, this, code);
}

bool XForm::CreateHandle() {
    const bool created = XWindow::CreateHandle();
    if (!created) return created;
    // Once the native window exists, the children are aligned, and an enabled form then gives its
    // first focus stop the focus.
    if (AutoAlign && RealignHook) RealignHook(this);
    if (GetEnabled()) MoveFocus(FocusFirst);
    return true;
}

os::Hrgn XForm::GetPaintRegion() { return PaintRegion; }

void XForm::ExcludeRect(os::Hdc dc, const Rect& r) {
    // Outside a paint, the plain clip rectangle is used.
    if (!PaintRegion) {
        XVisual::ExcludeRect(dc, r);
        return;
    }
    // Only the form's own drawing context shrinks the shared region, but any drawing context gets
    // the region as its clip.
    if (dc == PaintContext) {
        const os::UniqueRgn area = os::MakeRectRgn(r.Left, r.Top, r.Right, r.Bottom);
        os::CombineRgn(PaintRegion, PaintRegion, area.Get(), os::RGN_DIFF);
    }
    os::SelectClipRgn(dc, PaintRegion);
}

void XForm::ExcludeRegion(os::Hdc dc, os::Hrgn region) {
    if (!PaintRegion) {
        XVisual::ExcludeRegion(dc, region);
        return;
    }
    // Unlike ExcludeRect, another drawing context is left completely untouched.
    if (dc != PaintContext) return;
    os::CombineRgn(PaintRegion, PaintRegion, region, os::RGN_DIFF);
    os::SelectClipRgn(dc, PaintRegion);
}

void XForm::IncludeRegion(os::Hdc dc, os::Hrgn region) {
    if (!PaintRegion) {
        XVisual::IncludeRegion(dc, region);
        return;
    }
    // This grows the region for any drawing context, unlike the exclusions.
    os::CombineRgn(PaintRegion, PaintRegion, region, os::RGN_OR);
    os::SelectClipRgn(dc, PaintRegion);
}

// Controls' window rectangles are measured from the client area.
Rect XForm::GetRectInWindow() { return GetClientRect(); }

XControl* XForm::ControlAt(std::int32_t x, std::int32_t y, bool enabledOnly) {
    return dynamic_cast<XControl*>(ChildAt(x, y, enabledOnly));
}

void XForm::PaintWindow() {
    if (!NativeExists()) return;
    // The region lives for this paint only; PaintRegion names it while it does.
    const os::UniqueRgn region = os::MakeRectRgn(0, 0, 0, 0);
    // The update region is read without erasing. An error leaves the window invalid and nothing
    // painted.
    const int kind = os::GetUpdateRgn(Handle, region.Get(), false);
    if (kind == os::ERROR) return;
    PaintRegion = region.Get();
    // An empty update region skips drawing, but the window is still validated below.
    if (kind != os::NULLREGION) {
        const os::Hdc dc = os::GetDC(Handle);
        PaintContext = dc;
        os::SelectClipRgn(dc, PaintRegion);
        if (PaintBeginHook) PaintBeginHook(this, dc);
        os::RECT box;
        os::GetRgnBox(PaintRegion, &box);
        // Front to back: every control paints its children, then itself, and takes
        // its rectangle out of the paint region; the form fills what is left.
        Paint(dc, FromRECT(box));
        // Whatever no control took out of the region is filled with the form's colour, unless that
        // colour is ColorNone.
        if (Color != ColorNone) {
            const os::UniqueGdi brush(os::CreateSolidBrush(ResolveColor(Color)));
            os::FillRgn(dc, PaintRegion, brush.Get());
        }
        if (PaintEndHook) PaintEndHook(this, dc);
        os::GdiFlush();
        // A context that ReleaseDC does not take back is deleted instead.
        if (os::ReleaseDC(Handle, dc) == 0) os::DeleteDC(dc);
        PaintContext = os::Hdc{};
    }
    // The whole window is marked valid so WM_PAINT does not repeat. PaintRegion is cleared because
    // its region is freed when this returns.
    os::ValidateRect(Handle, nullptr);
    PaintRegion = os::Hrgn{};
}

void XForm::SetFocusedControl(XControl* control) {
    // Requests during termination, nested requests and requests for the current control are
    // ignored. Null clears the focus.
    if (AppletTerminating || ChangingFocus || control == FocusedControl) return;
    if (control != nullptr) {
        // A control that cannot take input (another form's, hidden, unable to focus,
        // disabled) never gets the focus.
        if (control->FindForm() != this || !control->IsShowing() || !control->CanFocus() || !control->GetEnabled()) {
            return;
        }
    }
    // Both the old and the new control are invalidated, so their focus look is redrawn.
    if (FocusedControl != nullptr) FocusedControl->Invalidate();
    // While the flag is set, the old control's SetFocused(false), and the MoveFocus it calls,
    // cannot move the focus elsewhere.
    ChangingFocus = true;
    if (FocusedControl != nullptr) FocusedControl->SetFocused(false);
    FocusedControl = control;
    ChangingFocus = false;
    if (FocusedControl != nullptr) FocusedControl->Invalidate();
}

}  // namespace ui
