/*
 * Routes a form's mouse messages to its windowless controls from a free handler on the application
 * object. The handler ignores senders that are not forms and messages outside the mouse range. It
 * passes a message for a native child window to that window's own WindowProc. Otherwise it picks
 * the capture control or the control under the pointer, converts the position to that control's
 * coordinates and calls its MouseMove, MouseDown or MouseUp. Claimed messages report result 0.
 */
#include "ui/core/MouseRouting.h"

#include "platform/window/Window.h"
#include "ui/core/XApplet.h"
#include "ui/core/XForm.h"

namespace ui {

namespace {

constexpr std::uint32_t kFirstMouseMessage = os::WM_MOUSEMOVE;
constexpr std::uint32_t kLastMouseMessage = os::WM_MOUSEWHEEL;

MessageHandler RoutingHandler() { return MessageHandler::Free<&MouseRoutingHandler>(); }

// The button of a press or release message: 0 left, 1 right, 2 middle.
std::uint8_t ButtonOf(std::uint32_t msg) {
    // Relies on each button's down, up and double-click messages lying after the previous
    // button's.
    if (msg <= os::WM_LBUTTONDBLCLK) return ButtonLeft;
    if (msg <= os::WM_RBUTTONDBLCLK) return ButtonRight;
    return ButtonMiddle;
}

}  // namespace

void InstallMouseRouting() {
    // The handler is a free function with a null object half, so every call yields an equal event
    // and the test finds an earlier install.
    if (Applet == nullptr || IsHandlerInstalled(Applet, RoutingHandler())) return;
    InstallHandler(Applet, RoutingHandler());
}

std::uint8_t MouseShiftState(std::uint32_t flags) {
    // e.g. MK_LBUTTON with MK_SHIFT gives ShiftLeftButton | ShiftShift.
    std::uint8_t shift = 0;
    if (flags & os::MK_LBUTTON) shift |= ShiftLeftButton;
    if (flags & os::MK_RBUTTON) shift |= ShiftRightButton;
    if (flags & os::MK_MBUTTON) shift |= ShiftMiddleButton;
    if (flags & os::MK_SHIFT) shift |= ShiftShift;
    if (flags & os::MK_CONTROL) shift |= ShiftCtrl;
    // Alt is read from the keyboard state, a negative value meaning held down.
    if (os::GetKeyState(os::VK_MENU) < 0) shift |= ShiftAlt;
    return shift;
}

void MouseRoutingHandler(XWindow* sender, os::WindowMessage& message, os::Lresult& result, bool& handled) {
    auto* form = dynamic_cast<XForm*>(sender);
    if (form == nullptr || message.Msg < kFirstMouseMessage || message.Msg > kLastMouseMessage) return;

    const std::uint8_t shift = MouseShiftState(static_cast<std::uint32_t>(message.WParam & 0xFFFF));
    const std::int32_t x = static_cast<std::int32_t>(message.LParam & 0xFFFF);
    const std::int32_t y = static_cast<std::int32_t>((message.LParam >> 16) & 0xFFFF);

    if (message.Handle != form->Handle) {
        // A native window of its own inside the form: it handles its mouse itself.
        if (auto* own = static_cast<XWindow*>(os::GetProp(message.Handle, "__SELF__"))) {
            result = own->WindowProc(message);
            handled = true;
            return;
        }
    }

    XControl* target = form->CaptureControl != nullptr ? form->CaptureControl : form->ControlAt(x, y, true);
    // A control that can no longer take input is never a target.
    if (target != nullptr && (!target->GetEnabled() || !target->IsShowing())) target = nullptr;
    // e.g. a target at (10, 20) in the window with the pointer at (35, 27) gets its call at (25,
    // 7).
    const Rect r = target != nullptr ? target->GetRectInWindow() : Rect{};

    switch (message.Msg) {
    case os::WM_MOUSEMOVE:
        if (target == nullptr) {
            result = 0;
            return;  // left to the other handlers and the default processing
        }
        target->MouseMove(shift, x - r.Left, y - r.Top);
        break;
    case os::WM_LBUTTONDOWN:
    case os::WM_RBUTTONDOWN:
    case os::WM_MBUTTONDOWN:
        if (target != nullptr) target->MouseDown(ButtonOf(message.Msg), shift, x - r.Left, y - r.Top);
        break;
    case os::WM_LBUTTONUP:
    case os::WM_RBUTTONUP:
    case os::WM_MBUTTONUP: {
        const std::uint8_t button = ButtonOf(message.Msg);
        ZWatch formAlive(form);
        ZWatch targetAlive(target);
        // The control holding the capture gets the release in its own coordinates even when the
        // pointer is elsewhere, and then the capture is released.
        if (form->HandleAllocated() && os::GetCapture() == form->Handle) {
            if (XControl* captured = form->CaptureControl) {
                const Rect c = captured->GetRectInWindow();
                if (captured == target) target = nullptr;  // not called twice
                captured->MouseUp(button, shift, x - c.Left, y - c.Top);
            }
            os::ReleaseCapture();
        }
        // The target's MouseUp runs only if the form and the target are still reported alive after
        // the captured control's MouseUp.
        if (target != nullptr && targetAlive.Alive() && formAlive.Alive()) {
            target->MouseUp(button, shift, x - r.Left, y - r.Top);
        }
        break;
    }
    default:
        break;  // double clicks and the wheel are claimed and dropped
    }
    result = 0;
    handled = true;
}

}  // namespace ui
