/*
 * Runs the application object: a captioned pop-up window with a taskbar entry, whose Run loop
 * pumps messages while the main window exists, then frees the object and clears Applet. Terminate,
 * reached directly or through WM_CLOSE, raises AppletTerminating, closes the window and posts the
 * quit. The globals let other code find the object and see whether the loop runs or is ending. The
 * system menu keeps minimize and restore, switched by Minimize and Restore, and focus given to the
 * window passes on to the active or main window.
 */
#include "ui/core/XApplet.h"

#include "platform/window/Window.h"

namespace ui {

XApplet* Applet = nullptr;
bool AppletRunning = false;
bool AppletTerminating = false;

namespace {

constexpr std::uint32_t kAppletStyle = 0x90CA0000;  // pop-up, visible, caption, system menu, minimize box

// Shows the window with the command, without the platform's minimize and restore
// animation when it has one.
void ShowWindowInstantly(os::Hwnd window, int command) {
    os::ANIMATIONINFO info;
    info.size = sizeof(info);
    // Animation is switched off only around the one ShowWindow, and only when it was on.
    if (os::SystemParametersInfo(os::SPI_GETANIMATION, sizeof(info), &info, 0) && info.minAnimate != 0) {
        os::ANIMATIONINFO off;
        off.minAnimate = 0;
        os::SystemParametersInfo(os::SPI_SETANIMATION, sizeof(off), &off, 0);
        os::ShowWindow(window, command);
        os::ANIMATIONINFO on;
        on.minAnimate = -1;
        os::SystemParametersInfo(os::SPI_SETANIMATION, sizeof(on), &on, 0);
        return;
    }
    os::ShowWindow(window, command);
}

}  // namespace

void XApplet::Create(XClass*) {
    XWindow::Create(nullptr);
    ClassStyle = os::CS_OWNDC;
    Style = kAppletStyle;
    ExStyle = os::WS_EX_APPWINDOW;
    Icon = os::LoadIcon(os::Hinstance{}, "MAINICON");
    Cursor = os::LoadCursor(os::Hinstance{}, os::IDC_ARROW);
}

std::int32_t XApplet::AddChild(XClass* object) {
    const std::int32_t index = XWindow::AddChild(object);
    // The first window child becomes MainWindow; later ones never replace it.
    if (index >= 0 && MainWindow == nullptr) {
        if (auto* window = dynamic_cast<XWindow*>(object)) MainWindow = window;
    }
    return index;
}

bool XApplet::CreateHandle() {
    if (HandleAllocated()) return false;
    if (!XWindow::CreateHandle()) return false;
    os::Hmenu menu = os::GetSystemMenu(Handle, false);
    // Maximize, move and size leave the system menu; restore stays greyed until Minimize enables
    // it.
    os::DeleteMenu(menu, os::SC_MAXIMIZE, os::MF_BYCOMMAND);
    os::DeleteMenu(menu, os::SC_MOVE, os::MF_BYCOMMAND);
    os::DeleteMenu(menu, os::SC_SIZE, os::MF_BYCOMMAND);
    os::EnableMenuItem(menu, os::SC_RESTORE, os::MF_BYCOMMAND | os::MF_GRAYED);
    return true;
}

void XApplet::Run() {
    if (!HandleAllocated() && !CreateHandle()) return;
    // Without a main window handle the loop is skipped, but the object is still freed.
    const bool mainPresent = MainWindow != nullptr && (MainWindow->HandleAllocated() || MainWindow->CreateHandle());
    if (mainPresent) {
        AppletRunning = true;
        os::MSG msg;
        for (;;) {
            const int got = os::GetMessage(&msg, os::Hwnd{}, 0, 0);
            if (got <= 0) break;  // the quit message (or no queue at all)
            os::TranslateMessage(&msg);
            os::DispatchMessage(&msg);
            const os::Hwnd mainHandle = MainWindow != nullptr ? MainWindow->Handle : os::Hwnd{};
            // Once terminating, the first message for any other window ends the loop; messages for
            // the applet and the main window keep it going.
            if (msg.hwnd != Handle && msg.hwnd != mainHandle && AppletTerminating) break;
        }
        AppletRunning = false;
    }
    AppletTerminating = true;
    Free();
    // Cleared after Free, so TerminateApplet afterwards does nothing.
    Applet = nullptr;
}

void XApplet::Terminate() {
    if (!AppletRunning || AppletTerminating) return;
    AppletTerminating = true;
    // Its own window procedure calls Terminate again, which stops at the test above,
    // and then lets the default processing destroy the application's window, which
    // takes the windows it owns with it.
    os::SendMessage(Handle, os::WM_CLOSE, 0, 0);
    // Makes the GetMessage in Run return 0.
    os::PostQuitMessage(0);
}

void TerminateApplet() {
    if (Applet != nullptr) Applet->Terminate();
}

void XApplet::ProcessMessages() {
    os::MSG msg;
    while (os::PeekMessage(&msg, os::Hwnd{}, 0, 0, os::PM_REMOVE)) {
        // The quit is consumed here, not left for Run; it survives only as AppletTerminating.
        if (msg.message == os::WM_QUIT) {
            AppletTerminating = true;
            continue;
        }
        os::TranslateMessage(&msg);
        os::DispatchMessage(&msg);
    }
}

void XApplet::Minimize() {
    if (!NativeExists() || os::IsIconic(Handle)) return;
    os::Hmenu menu = os::GetSystemMenu(Handle, false);
    // Minimize and restore swap their enabled states, so only the opposite command stays
    // available.
    os::EnableMenuItem(menu, os::SC_MINIMIZE, os::MF_BYCOMMAND | os::MF_GRAYED);
    os::EnableMenuItem(menu, os::SC_RESTORE, os::MF_BYCOMMAND | os::MF_ENABLED);
    os::SetActiveWindow(Handle);
    ShowWindowInstantly(Handle, os::SW_MINIMIZE);
}

void XApplet::Restore() {
    if (!NativeExists() || !os::IsIconic(Handle)) return;
    os::SetActiveWindow(Handle);
    ShowWindowInstantly(Handle, os::SW_RESTORE);
    os::Hmenu menu = os::GetSystemMenu(Handle, false);
    os::EnableMenuItem(menu, os::SC_MAXIMIZE, os::MF_BYCOMMAND | os::MF_GRAYED);
    os::EnableMenuItem(menu, os::SC_RESTORE, os::MF_BYCOMMAND | os::MF_GRAYED);
    os::EnableMenuItem(menu, os::SC_MINIMIZE, os::MF_BYCOMMAND | os::MF_ENABLED);
    if (MainWindow != nullptr && MainWindow->GetWindowState() == 1 && !MainWindow->GetVisible()) {
        MainWindow->SetWindowState(0);
        MainWindow->Show();
    }
}

void XApplet::RecordActiveWindow(XWindow* window) {
    // Null clears the record; otherwise only an enabled window owned directly by the applet is
    // kept.
    if (window == nullptr || (window->Owner == this && window->GetEnabled())) ActiveWindow = window;
}

os::Lresult XApplet::WindowProc(os::WindowMessage& message) {
    if (message.Handle && message.Handle == Handle) {
        switch (message.Msg) {
        case os::WM_SETFOCUS:
            // Posted, not handled at once, so the focus is passed on after the current focus
            // change finishes; the handler checks again that the window is not minimized and still
            // has the focus.
            os::PostMessage(Handle, MsgForwardFocus, 0, 0);
            break;
        case os::WM_CLOSE:
            Terminate();
            break;
        case os::WM_SYSCOMMAND:
            // The low four bits of a system command's wParam belong to the system, so they are
            // masked off.
            if ((message.WParam & 0xFFF0) == os::SC_MINIMIZE) {
                Minimize();
                return 0;
            }
            if ((message.WParam & 0xFFF0) == os::SC_RESTORE) {
                Restore();
                return 0;
            }
            break;
        case MsgForwardFocus:
            if (!os::IsIconic(Handle) && os::GetFocus() == Handle) {
                XWindow* target = ActiveWindow != nullptr ? ActiveWindow : MainWindow;
                if (target != nullptr) target->Focus();
            }
            break;
        default:
            break;
        }
    }
    // Every message except the minimize and restore commands handled above reaches the base
    // processing, WM_CLOSE included.
    return XWindow::WindowProc(message);
}

}  // namespace ui
