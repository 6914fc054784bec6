/*
 * Binds each XWindow object to one native window and routes that window's messages back to the
 * object. Settings are kept in fields and pushed to the platform only while NativeExists holds, so
 * they can be set before CreateHandle runs. CreateHandle registers the class under ClassName with
 * EntryProc as its procedure and sets CreatingWindow, so the first message sent during creation
 * binds the object through a window property. Every later message goes EntryProc, then WindowProc:
 * the applet's handler chain, the window's own chain, a few library cases, then DefaultProc.
 * Destroy and the WM_NCDESTROY and MsgReleaseWindow cases share NativeGone so the native window is
 * destroyed only once.
 */
#include "ui/core/XWindow.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/window/Window.h"
#include "ui/core/HandlerChain.h"
#include "ui/core/Hooks.h"
#include "ui/core/XApplet.h"

namespace ui {

// Set by CreateHandle just before the native call and cleared by whichever of EntryProc or
// CreateHandle binds the object first.
XWindow* CreatingWindow = nullptr;
os::Hwnd DestroyedWindowMark;

namespace {

constexpr const char* kSelfProperty = "__SELF__";
constexpr std::uint32_t kDefaultClassStyle = os::CS_OWNDC;
constexpr std::uint32_t kDefaultStyle = 0x16CF0000;  // visible, clipping, overlapped window
constexpr std::uint32_t kDefaultExStyle = os::WS_EX_CONTROLPARENT;
// Despite the name, these flags keep only the z-order and activation unchanged; the position and
// size given to SetWindowPos are applied.
constexpr std::uint32_t kNoMoveNoActivate = os::SWP_NOZORDER | os::SWP_NOACTIVATE;

os::Hcursor ArrowCursor() { return os::LoadCursor(os::Hinstance{}, os::IDC_ARROW); }

}  // namespace

void XWindow::Create(XClass* owner) {
    XVisual::Create(owner);
    ClassStyle = kDefaultClassStyle;
    Style = kDefaultStyle;
    ExStyle = kDefaultExStyle;
    // Set directly rather than through the setters, so the fields read true before any handle
    // exists.
    Visible = true;
    Enabled = true;
    // A window starts in the face colour whatever its owner's colour is.
    SetColor(ColorButtonFace);
    Cursor = ArrowCursor();
    if (WindowCreatedHook) WindowCreatedHook(this);
}

void XWindow::Destroy() {
    // Freed while its handlers run: the walk must stop. The mark is set at the end,
    // once no more messages can reach this window's own procedure (the icon message
    // below would otherwise read and clear it in a walk of its own).
    const bool freedInHandlers = InHandlers;
    // Read first because Handle is cleared below, yet its old value is what DestroyedWindowMark
    // must hold at the end.
    const os::Hwnd handle = Handle;
    if (WindowDestroyedHook) WindowDestroyedHook(this);
    FreeChildren();
    // NativeGone means the platform is already tearing the window down, so only a live handle this
    // object has not seen die is destroyed here.
    if (!NativeGone && NativeExists()) {
        os::SendMessage(Handle, os::WM_SETICON, os::ICON_BIG, 0);
        os::RemoveProp(Handle, kSelfProperty);
        // Messages the window still receives now find no object and go to the
        // application object.
        os::DestroyWindow(Handle);
    } else if (Handle && os::IsWindow(Handle)) {
        os::RemoveProp(Handle, kSelfProperty);
    }
    Handle = os::Hwnd{};
    delete Handlers;
    Handlers = nullptr;
    // A window freed during its own creation must not be bound by a later EntryProc call.
    if (CreatingWindow == this) CreatingWindow = nullptr;
    // The application object must not keep a pointer to a released window.
    if (Applet != nullptr && Applet != this) {
        if (Applet->MainWindow == this) Applet->MainWindow = nullptr;
        if (Applet->ActiveWindow == this) Applet->ActiveWindow = nullptr;
    }
    if (freedInHandlers) DestroyedWindowMark = handle;
    XVisual::Destroy();
}

bool XWindow::NativeExists() const { return Handle && !NativeGone && os::IsWindow(Handle); }

// Demangles the dynamic type's name and drops everything up to the last "::": ui::XMyForm gives
// XMyForm; if demangling fails, the raw type name is used the same way.
std::string XWindow::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : mangled;
    std::free(demangled);
    const auto colons = name.rfind("::");
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

// ---- Virtual operations ---------------------------------------------------------------

bool XWindow::GetEnabled() {
    // The native state wins when a window exists; otherwise the answer comes from the WS_DISABLED
    // bit in Style, not from the Enabled field.
    if (NativeExists()) return os::IsWindowEnabled(Handle);
    return (Style & os::WS_DISABLED) == 0;
}

void XWindow::SetEnabled(bool enabled) {
    // Compared with the live state, so a window disabled natively behind the object's back is
    // still brought in line.
    if (enabled == GetEnabled()) return;
    Enabled = enabled;
    if (enabled) Style &= ~os::WS_DISABLED;
    else Style |= os::WS_DISABLED;
    if (NativeExists()) os::EnableWindow(Handle, enabled);
}

bool XWindow::GetVisible() {
    // The Visible field is refreshed from the native window or the WS_VISIBLE bit, so it always
    // matches what was just answered.
    if (NativeExists()) Visible = os::IsWindowVisible(Handle);
    else Visible = (Style & os::WS_VISIBLE) != 0;
    return Visible;
}

void XWindow::SetVisible(bool visible) {
    if (visible == GetVisible()) return;
    Visible = visible;
    if (visible) Style |= os::WS_VISIBLE;
    else Style &= ~os::WS_VISIBLE;
    // SW_SHOWNA shows without activating, so SetVisible never takes focus; Show is the call that
    // brings a window forward.
    if (NativeExists()) os::ShowWindow(Handle, visible ? os::SW_SHOWNA : os::SW_HIDE);
}

Rect XWindow::GetBounds() {
    if (NativeExists()) {
        os::RECT r;
        // GetWindowRect answers the outer rectangle in screen coordinates.
        os::GetWindowRect(Handle, &r);
        return FromRECT(r);
    }
    return Bounds;
}

void XWindow::SetBounds(const Rect& r) {
    // Compared with the live rectangle, so a window moved by the user still receives the new
    // bounds.
    if (EqualRect(r, GetBounds())) return;
    XVisual::SetBounds(r);
    if (NativeExists()) {
        os::SetWindowPos(Handle, os::Hwnd{}, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, kNoMoveNoActivate);
    }
}

void XWindow::SetColor(ColorValue color) {
    if (color == Color) return;
    XVisual::SetColor(color);
    // The value goes into the class's background entry, which every window registered under the
    // same class name shares.
    if (NativeExists()) os::SetClassLong(Handle, os::GCL_HBRBACKGROUND, color);
}

os::Hicon XWindow::GetIcon() {
    // Falls back to the applet's icon; the applet itself, or a window with no applet, gets a null
    // icon.
    if (Icon) return Icon;
    if (Applet != nullptr && Applet != this) return Applet->GetIcon();
    return os::Hicon{};
}

void XWindow::Focus() {
    // Only an enabled window that already has a handle takes focus; no handle is created here.
    if (GetEnabled() && HandleAllocated()) os::SetFocus(Handle);
}

// ---- Native window ---------------------------------------------------------------------

os::Hwnd XWindow::GetHandle() {
    // Creates the native window on first request; if creation fails, the returned handle is still
    // empty.
    if (!HandleAllocated()) CreateHandle();
    return Handle;
}

bool XWindow::HandleAllocated() { return static_cast<bool>(Handle); }

Rect XWindow::GetClientRect() {
    if (NativeExists()) {
        os::RECT r;
        os::GetClientRect(Handle, &r);
        return FromRECT(r);
    }
    // Without a native window, an estimate 6 narrower and 16 lower than the bounds, at the origin:
    // a 200 by 100 window answers 194 by 84.
    return MakeRect(0, 0, Width() - 6, Height() - 16);
}

void XWindow::Invalidate() {
    // Only while the application runs; the true argument also has the background erased.
    if (NativeExists() && AppletRunning) os::InvalidateRect(Handle, nullptr, true);
}

void XWindow::CreateParams(CreateParamsRecord& params) {
    // Reset first so no field keeps a value from an earlier use of the record.
    params = CreateParamsRecord{};
    params.Caption = Caption;
    // The disabled bit comes from GetEnabled, which reads the live window when one exists.
    params.Style = Style | (GetEnabled() ? 0 : os::WS_DISABLED);
    params.ExStyle = ExStyle;
    params.WindowClass.style = ClassStyle;
    // This procedure is what CreateHandle records in ClassProc; an override can choose another,
    // and DefaultProc then calls that one.
    params.WindowClass.proc = &os::DefWindowProc;
    params.WindowClass.cursor = ArrowCursor();
    params.WinClassName = ClassName().substr(0, 63);
    params.WndParent = GetParentHandle(true);
    const Rect r = GetBounds();
    params.X = r.Left;
    params.Y = r.Top;
    params.Width = Width();
    params.Height = Height();
    // A zero width or height asks for the platform's default size; only all four values zero also
    // asks for the default position. Bounds at 10,20 with zero size give position 10,20 and the
    // default size.
    if (params.Width == 0) params.Width = DefaultPlacement;
    if (params.Height == 0) params.Height = DefaultPlacement;
    if (r.Left == 0 && r.Top == 0 && Width() == 0 && Height() == 0) {
        params.X = DefaultPlacement;
        params.Y = DefaultPlacement;
    }
}

bool XWindow::CreateHandle() {
    // The applet's window comes first; if it cannot be created, this window is not created either.
    if (Applet != nullptr && Applet != this && !Applet->HandleAllocated()) {
        if (!Applet->CreateHandle() && !Applet->HandleAllocated()) return false;
    }
    // An existing handle makes this call a no-op that reports false.
    if (Handle) return false;
    CreateParamsRecord params;
    CreateParams(params);
    // Recorded before the class entry is replaced by EntryProc below, so DefaultProc still reaches
    // the procedure CreateParams chose.
    ClassProc = params.WindowClass.proc;
    // A child style with no parent handle is refused before any class is registered.
    if (!params.WndParent && (params.Style & os::WS_CHILD) != 0) return false;
    const char* className = params.WinClassName.c_str();
    os::WNDCLASS existing;
    // Registered once per name; later windows of the same class reuse the first registration, its
    // style and procedure included.
    if (!os::GetClassInfo(os::Hinstance{}, className, &existing)) {
        os::WNDCLASS wc = params.WindowClass;
        wc.proc = &XWindow::EntryProc;
        wc.className = className;
        if (os::RegisterClass(&wc) == 0) return false;
    }
    // CreatingWindow lets EntryProc bind the object on the first message sent inside
    // CreateWindowEx; the watch tells whether a handler of those messages freed the object.
    CreatingWindow = this;
    ZWatch alive(this);
    const os::Hwnd created =
        os::CreateWindowEx(params.ExStyle, className, params.Caption.c_str(), params.Style, params.X, params.Y,
                           params.Width, params.Height, params.WndParent, os::Hmenu{}, os::Hinstance{}, params.Param);
    if (!alive.Alive()) return false;  // freed by one of its own creation messages
    if (!created) {
        // Cleared so a later, unrelated creation does not inherit this object.
        CreatingWindow = nullptr;
        return false;
    }
    Handle = created;
    // No creation message reached EntryProc, so the binding is made here instead.
    if (os::GetProp(created, kSelfProperty) == nullptr) {
        os::SetProp(created, kSelfProperty, this);
        CreatingWindow = nullptr;
    }
    // Windows without WS_DLGFRAME receive their own icon or, through GetIcon, the applet's.
    if ((Style & os::WS_DLGFRAME) == 0) {
        os::SendMessage(Handle, os::WM_SETICON, os::ICON_BIG, static_cast<os::Lparam>(GetIcon().value));
    }
    RealizeChildren();
    return true;
}

os::Lresult XWindow::EntryProc(os::Hwnd window, std::uint32_t message, os::Wparam wParam, os::Lparam lParam) {
    XWindow* target = nullptr;
    // The first message after CreateHandle set CreatingWindow belongs to that object: handle and
    // property are set before the object sees the message.
    if (CreatingWindow != nullptr && window) {
        target = CreatingWindow;
        target->Handle = window;
        os::SetProp(window, kSelfProperty, target);
        CreatingWindow = nullptr;
    }
    os::WindowMessage m{window, message, wParam, lParam, 0};
    // Otherwise the property names the object; a window without one goes to the applet, and with
    // no applet to the platform's default.
    if (target == nullptr && window) target = static_cast<XWindow*>(os::GetProp(window, kSelfProperty));
    if (target != nullptr) return target->WindowProc(m);
    if (Applet != nullptr) return Applet->WindowProc(m);
    return os::DefWindowProc(window, message, wParam, lParam);
}

// ---- Settings ---------------------------------------------------------------------------

void XWindow::SetClassStyle(std::uint32_t value) {
    if (value == ClassStyle) return;
    ClassStyle = value;
    if (NativeExists()) os::SetClassLong(Handle, os::GCL_STYLE, value);
}

void XWindow::SetStyle(std::uint32_t value) {
    if (value == Style) return;
    Style = value;
    if (NativeExists()) os::SetWindowLong(Handle, os::GWL_STYLE, static_cast<std::intptr_t>(value));
}

void XWindow::SetExStyle(std::uint32_t value) {
    if (value == ExStyle) return;
    ExStyle = value;
    if (NativeExists()) os::SetWindowLong(Handle, os::GWL_EXSTYLE, static_cast<std::intptr_t>(value));
}

void XWindow::SetCursorShape(os::Hcursor cursor) {
    if (cursor == Cursor) return;
    Cursor = cursor;
    if (!NativeExists()) return;
    os::POINT screen;
    if (!os::GetCursorPos(&screen)) return;
    // Applied at once only when the pointer is over the client area; elsewhere the WM_SETCURSOR
    // case applies it when the pointer next enters.
    if (PointInRect(ScreenPointToClient(MakePoint(screen.x, screen.y)), GetClientRect())) os::SetCursor(cursor);
}

void XWindow::SetIcon(os::Hicon icon) {
    if (icon == Icon) return;
    Icon = icon;
    if (!NativeExists()) return;
    // Both the class icon and the window's big icon are set.
    os::SetClassLong(Handle, os::GCL_HICON, icon.value);
    os::SendMessage(Handle, os::WM_SETICON, os::ICON_BIG, static_cast<os::Lparam>(icon.value));
}

void XWindow::SetCaption(const std::string& text) {
    if (text == Caption) return;
    Caption = text;
    if (NativeExists()) os::SetWindowText(Handle, Caption.c_str());
}

std::string XWindow::GetCaption() {
    if (NativeExists()) {
        const int length = os::GetWindowTextLength(Handle);
        if (length <= 0) {
            Caption.clear();
        } else {
            // Room for the terminator, hence length + 1; the text is then cut to the characters
            // actually copied. Length 5 gives a buffer of 6, and 5 copied gives a 5-character
            // caption.
            std::string text(static_cast<std::size_t>(length) + 1, '\0');
            const int copied = os::GetWindowText(Handle, text.data(), length + 1);
            text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
            Caption = text;
        }
    }
    return Caption;
}

void XWindow::Show() {
    // If creation fails, SetVisible only updates Style, and neither the foreground nor the focus
    // call acts.
    if (!HandleAllocated()) CreateHandle();
    SetVisible(true);
    if (HandleAllocated()) os::SetForegroundWindow(Handle);
    Focus();
}

void XWindow::SetWindowState(std::uint8_t state) {
    if (state == WindowState) return;
    WindowState = state;
    if (!NativeExists()) return;
    // Indexed by state: 0 shows normally without activating, 1 minimised, 2 maximised; a larger
    // value is stored but nothing is sent.
    static constexpr int kCommands[] = {os::SW_SHOWNOACTIVATE, os::SW_SHOWMINNOACTIVE, os::SW_SHOWMAXIMIZED};
    if (state < 3) os::ShowWindow(Handle, kCommands[state]);
}

std::uint8_t XWindow::GetWindowState() {
    // 1 when minimised, 2 when maximised, 0 otherwise: the same values SetWindowState indexes its
    // command table with.
    if (NativeExists()) WindowState = os::IsIconic(Handle) ? 1 : os::IsZoomed(Handle) ? 2 : 0;
    return WindowState;
}

Point XWindow::ScreenPointToClient(Point p) {
    // Without a native window the point comes back unchanged.
    if (!NativeExists()) return p;
    os::POINT q{p.X, p.Y};
    os::ScreenToClient(Handle, &q);
    return MakePoint(q.x, q.y);
}

void XWindow::DefaultProc(os::WindowMessage& message) {
    // The message's own window, not Handle: the application object also takes the
    // messages of native windows that have lost their object, and their default
    // processing must act on them, not on the application's window.
    if (ClassProc != nullptr) {
        message.Result = os::CallWindowProc(ClassProc, message.Handle, message.Msg, message.WParam, message.LParam);
    } else {
        message.Result = os::DefWindowProc(message.Handle, message.Msg, message.WParam, message.LParam);
    }
}

// ---- The window procedure --------------------------------------------------------------

os::Lresult XWindow::WindowProc(os::WindowMessage& message) {
    // Binds the handle when a message arrives for a window whose property already names this
    // object while Handle is still empty.
    if (message.Handle && !Handle && os::GetProp(message.Handle, kSelfProperty) == this) Handle = message.Handle;

    if (AppletRunning) {
        ZWatch alive(this);
        bool handled = false;
        os::Lresult result = 0;
        // Messages sent to this window by a handler nest; the outer walk's mark stays.
        const bool outerInHandlers = InHandlers;
        InHandlers = true;
        // The applet's chain sees every window's messages first; the window's own chain runs only
        // if the applet left the message unhandled and the object survived.
        if (Applet != nullptr && Applet != this) CallHandlers(this, Applet->Handlers, message, result, handled);
        if (alive.Alive() && !handled) CallHandlers(this, Handlers, message, result, handled);
        if (!alive.Alive()) return 0;  // a handler freed this window: touch nothing of it
        // Restored only when the object survived; a nested call sees InHandlers true, which is
        // what lets Destroy set DestroyedWindowMark.
        InHandlers = outerInHandlers;
        if (handled) return result;
    }

    switch (message.Msg) {
    case os::WM_SIZE:
        DefaultProc(message);
        // The platform's WM_SIZE codes 0, 1 and 2 (restored, minimised, maximised) match
        // WindowState's values; other codes leave it unchanged.
        if (message.WParam >= 0 && message.WParam <= 2) WindowState = static_cast<std::uint8_t>(message.WParam);
        return message.Result;
    case os::WM_SETFOCUS:
        // The applet records this as its active window before focus is passed on.
        if (Applet != nullptr) Applet->RecordActiveWindow(this);
        Focus();
        DefaultProc(message);
        return message.Result;
    case os::WM_CLOSE:
        if (Applet != nullptr && Applet->ActiveWindow == this) Applet->RecordActiveWindow(nullptr);
        // Closing the main window ends the application instead of destroying the window here.
        if (Applet != nullptr && Applet->MainWindow == this) {
            Applet->Terminate();
            return 0;
        }
        DefaultProc(message);  // destroys the native window, and possibly this object
        return message.Result;
    case os::WM_SHOWWINDOW:
        if (message.LParam == os::SW_PARENTCLOSING) {
            // The owner is being minimised: the current state is kept so the matching show command
            // can restore it when the owner reappears.
            PendingShow = os::IsIconic(Handle)   ? os::SW_SHOWMINNOACTIVE
                          : os::IsZoomed(Handle) ? os::SW_SHOWMAXIMIZED
                                                 : os::SW_SHOWNOACTIVATE;
            DefaultProc(message);
            return message.Result;
        }
        if (message.LParam == os::SW_PARENTOPENING) {
            // Restores the kept state without activating and swallows the message; with nothing
            // kept, the window stays hidden.
            if (PendingShow != 0) {
                os::ShowWindow(Handle, PendingShow);
                PendingShow = 0;
            }
            return 0;
        }
        DefaultProc(message);
        return message.Result;
    case os::WM_SETCURSOR:
        // The low word of LParam is the hit-test code; over the client area with no capture, the
        // window's own cursor is set and 1 stops further cursor processing.
        if (!os::GetCapture() && (message.LParam & 0xFFFF) == os::HTCLIENT) {
            os::SetCursor(Cursor);
            return 1;
        }
        DefaultProc(message);
        return message.Result;
    case os::WM_NCDESTROY:
        // The applet's own window, or any window with no applet, gets only default processing.
        if (Applet == this || Applet == nullptr) {
            DefaultProc(message);
            return message.Result;
        }
        if (Applet->MainWindow == this) {
            // The main window is not freed inside its own WM_NCDESTROY; a posted MsgReleaseWindow
            // frees it after this message has finished.
            os::PostMessage(Handle, MsgReleaseWindow, 0, 0);
            DefaultProc(message);
            return message.Result;
        }
        // Windows owned directly by the applet are freed now, and no default processing follows
        // because the object is gone.
        if (Owner == Applet) {
            // The native window is on its way out; the object must not try to
            // destroy it a second time.
            NativeGone = true;
            Free();
            return 0;
        }
        DefaultProc(message);
        return message.Result;
    case os::WM_SYSCOMMAND:
        // The low four bits of the command are masked off; minimising the main window minimises
        // the application instead.
        if ((message.WParam & 0xFFF0) == os::SC_MINIMIZE && Applet != nullptr && Applet->MainWindow == this) {
            Applet->Minimize();
            return 0;
        }
        DefaultProc(message);
        return message.Result;
    case MsgReleaseWindow:
        NativeGone = true;
        Free();
        return 0;
    default:
        DefaultProc(message);
        return message.Result;
    }
}

}  // namespace ui
