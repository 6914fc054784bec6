/*
 * Runs each modal dialog in a window of its own class, whose procedure finds the DialogWindow
 * through a window property set at creation. RunModal registers the class on first use and places
 * the window over the owner's top-level window. It then shows the window and runs the modal loop
 * until End sets ended_, and destroys the window afterwards. Subclasses answer messages through
 * Handle and draw through Paint.
 */
#include "platform/dialogs/DialogWindow.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/window/ModalLoop.h"
#include "platform/window/SystemAccess.h"
#include "platform/window/Window.h"

namespace os::detail {

namespace {

constexpr char kSelfProperty[] = "DialogWindow";
constexpr char kClassSingle[] = "OsDialog";
constexpr char kClassDouble[] = "OsDialogDblClk";
constexpr std::uint32_t kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Classes live as long as the window system, which tests restart: register on
// demand.
bool EnsureClass(const char* name, std::uint32_t style, WndProc proc) {
    WNDCLASS existing;
    // A class that is already registered, for example by an earlier dialog, is reused as it is.
    if (GetClassInfo(Hinstance{}, name, &existing)) return true;
    WNDCLASS wc;
    wc.style = style;
    wc.proc = proc;
    wc.cursor = LoadCursor(Hinstance{}, IDC_ARROW);
    wc.className = name;
    return RegisterClass(&wc) != 0;
}

}  // namespace

bool IsFirstPress(Lparam keyLParam) {
    return (static_cast<std::uint32_t>(keyLParam) & KF_REPEAT) == 0;
}

DialogWindow::~DialogWindow() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

RECT DialogWindow::MonitorArea(Hwnd owner) {
    const Hwnd top = detail::TopLevelOf(owner);
    RECT around;
    // A hidden or minimised owner gives no useful position, so the monitor under the pointer is
    // used instead.
    if (top && IsWindowVisible(top) && !IsIconic(top) && GetWindowRect(top, &around)) {
        return detail::MonitorAreaOf(around);
    }
    return detail::MonitorAreaAtPointer();
}

SIZE DialogWindow::LargestClient(Hwnd owner) {
    const RECT in = detail::FrameInsets(kStyle);
    const RECT area = MonitorArea(owner);
    return SIZE{area.Width() - in.left - in.right, area.Height() - in.top - in.bottom};
}

RECT DialogWindow::Placement(Hwnd owner, SIZE client, std::uint32_t style) const {
    const RECT in = detail::FrameInsets(style);
    const int width = client.cx + in.left + in.right;
    const int height = client.cy + in.top + in.bottom;
    const RECT area = MonitorArea(owner);
    RECT around = area;
    // Without a shown owner, the dialog is centred on the monitor area itself.
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
    int x = around.left + (around.Width() - width) / 2;
    int y = around.top + (around.Height() - height) / 2;
    // Keep the whole dialog, its title bar first, on the owner's monitor.
    x = std::max(area.left, std::min(x, area.right - width));
    y = std::max(area.top, std::min(y, area.bottom - height));
    return RECT{x, y, x + width, y + height};
}

bool DialogWindow::RunModal(Hwnd owner, const std::string& title, SIZE client, Clicks clicks, Sizing sizing) {
    const char* cls = clicks == Clicks::Double ? kClassDouble : kClassSingle;
    if (!EnsureClass(cls, clicks == Clicks::Double ? CS_DBLCLKS : 0, &Procedure)) return false;
    modalOwner_ = detail::TopLevelOf(owner);
    // Reset so that the same object can run a second modal pass after End.
    ended_ = false;

    const std::uint32_t style = sizing == Sizing::Resizable ? kStyle | WS_THICKFRAME : kStyle;
    const RECT r = Placement(modalOwner_, client, style);
    // this is passed as the creation parameter; Procedure stores it before any other message is
    // handled.
    window_ = CreateWindowEx(0, cls, title.c_str(), style, r.left, r.top, r.Width(), r.Height(), modalOwner_,
                             Hmenu{}, Hinstance{}, this);
    if (!window_) return false;
    // The owner's capture (a button held down when the dialog came up) ends here.
    if (const Hwnd captured = GetCapture(); captured && detail::IsInside(captured, modalOwner_)) ReleaseCapture();
    // Showing activates it, which also asks the display for the keyboard focus.
    ShowWindow(window_, SW_SHOW);
    RunModalLoop(window_, modalOwner_, [this] { return ended_; });
    // The loop may also end because the window was destroyed, so the window is checked before it
    // is destroyed.
    if (IsWindow(window_)) DestroyWindow(window_);
    window_ = Hwnd{};
    return true;
}

void DialogWindow::Redraw() {
    if (window_) InvalidateRect(window_, nullptr, false);
}

Lresult DialogWindow::Handle(std::uint32_t message, Wparam wParam, Lparam lParam) {
    if (message == WM_PAINT) {
        // The whole client area is painted from a plain context, then validated so that the same
        // WM_PAINT does not come again.
        const Hdc dc = GetDC(window_);
        if (dc) {
            RECT client;
            GetClientRect(window_, &client);
            Paint(dc, client);
            ReleaseDC(window_, dc);
        }
        ValidateRect(window_, nullptr);
        return 0;
    }
    return DefWindowProc(window_, message, wParam, lParam);
}

Lresult DialogWindow::Procedure(Hwnd window, std::uint32_t message, Wparam wParam, Lparam lParam) {
    if (message == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        auto* self = static_cast<DialogWindow*>(cs->createParams);
        // window_ is set here, inside CreateWindowEx, so Handle can use it for messages sent
        // before CreateWindowEx returns.
        SetProp(window, kSelfProperty, self);
        self->window_ = window;
    }
    auto* self = static_cast<DialogWindow*>(GetProp(window, kSelfProperty));
    // Messages that come before WM_NCCREATE, or after the property is removed, get the default
    // handling.
    if (self == nullptr) return DefWindowProc(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Removing the property on the last message keeps later lookups from reaching an object
        // that may no longer exist.
        RemoveProp(window, kSelfProperty);
        return DefWindowProc(window, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

}  // namespace os::detail
