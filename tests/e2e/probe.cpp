// A small program on the X11 display for the end-to-end tests. Each mode does one
// thing and reports on standard output, one line per event, flushed at once:
//   window TITLE            a window that paints known colours and logs its input,
//                           frame messages and closing, with a small owned window;
//                           G takes the mouse capture and R releases it; and a
//                           shown pop-up of size zero
//   copy TEXT               puts TEXT on the clipboard and serves it until killed
//   paste                   prints the clipboard's text
//   messagebox TEXT [yesno] shows a message box, prints its answer
//   open FOLDER | save FOLDER [NAME]  shows a file dialog there (a save dialog with
//                           NAME proposed), prints where its parts are ("PART name
//                           x y" for the centres of the first list row, of the top
//                           of the scroll bar's track and of the list, "ROWS height
//                           count", "TRACK bottom", "LEAST WxH" for its least
//                           size) and then the chosen path
//   render TEXT CAPTION PNG [yesno]  draws the message box on the headless backend
//                           and saves its client area, to compare with a screenshot
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/base/Surface.h"
#include "platform/base/SysColors.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/DialogLook.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/FileDialogLayout.h"
#include "platform/dialogs/FileDialogWindow.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/display/headless/Testing.h"
#include "platform/display/x11/X11Display.h"
#include "tests/e2e/ProbeLog.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Testing.h"
#include "platform/window/Window.h"

namespace {

using namespace os;

using e2e::Log;

void Fill(Hdc dc, RECT r, COLORREF colour) {
    const Hgdi brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Left half red, right half blue, a green square at (10, 10) to (30, 30).
void PaintProbe(Hwnd w) {
    RECT c;
    GetClientRect(w, &c);
    const Hdc dc = GetDC(w);
    Fill(dc, RECT{0, 0, c.right / 2, c.bottom}, RGB(255, 0, 0));
    Fill(dc, RECT{c.right / 2, 0, c.right, c.bottom}, RGB(0, 0, 255));
    Fill(dc, RECT{10, 10, 30, 30}, RGB(0, 255, 0));
    ReleaseDC(w, dc);
    ValidateRect(w, nullptr);
    Log("PAINT %d %d", c.right, c.bottom);
}

bool WriteClipboard(const std::string& text) {
    if (!OpenClipboard(Hwnd{})) return false;
    EmptyClipboard();
    const Hglobal block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (char* p = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
    }
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    return true;
}

std::optional<std::string> ReadClipboard() {
    if (!OpenClipboard(Hwnd{})) return std::nullopt;
    std::optional<std::string> text;
    if (IsClipboardFormatAvailable(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT)))) text = p;
    }
    CloseClipboard();
    return text;
}

Lresult ProbeProc(Hwnd w, std::uint32_t m, Wparam wp, Lparam lp) {
    switch (m) {
    case WM_PAINT: PaintProbe(w); return 0;
    case WM_LBUTTONDOWN: Log("LDOWN %d %d", LowSigned(lp), HighSigned(lp)); return 0;
    case WM_LBUTTONUP: Log("LUP %d %d", LowSigned(lp), HighSigned(lp)); return 0;
    case WM_LBUTTONDBLCLK: Log("LDBL %d %d", LowSigned(lp), HighSigned(lp)); return 0;
    case WM_RBUTTONDOWN: Log("RDOWN %d %d", LowSigned(lp), HighSigned(lp)); return 0;
    case WM_MOUSEMOVE:
        // Moves are logged only while the window holds the capture, to show that the
        // pointer still reports to it beyond its edges.
        if (GetCapture() == w) Log("CAPTUREDMOVE %d %d", LowSigned(lp), HighSigned(lp));
        return 0;
    case WM_KEYDOWN:
        // G takes the mouse capture, R releases it.
        if (wp == 'G') SetCapture(w);
        if (wp == 'R') ReleaseCapture();
        Log("KEYDOWN %d %d", static_cast<int>(wp), (static_cast<std::uint32_t>(lp) & KF_REPEAT) ? 1 : 0);
        return 0;
    case WM_KEYUP: Log("KEYUP %d", static_cast<int>(wp)); return 0;
    case WM_CHAR: Log("CHAR %02x", static_cast<unsigned>(wp)); return 0;
    case WM_NCCALCSIZE:
        if (wp != 0) {
            const auto* p = reinterpret_cast<const NCCALCSIZE_PARAMS*>(lp);
            Log("NCCALCSIZE %d %d %d %d | %d %d %d %d | %d %d %d %d", p->rgrc[0].left, p->rgrc[0].top, p->rgrc[0].right,
                p->rgrc[0].bottom, p->rgrc[1].left, p->rgrc[1].top, p->rgrc[1].right, p->rgrc[1].bottom,
                p->rgrc[2].left, p->rgrc[2].top, p->rgrc[2].right, p->rgrc[2].bottom);
        }
        break;
    case WM_SIZE: Log("SIZE %d %d %d", static_cast<int>(wp), LowSigned(lp), HighSigned(lp)); return 0;
    case WM_MOVE: Log("MOVE %d %d", LowSigned(lp), HighSigned(lp)); return 0;
    case WM_SETFOCUS: Log("SETFOCUS"); return 0;
    case WM_KILLFOCUS: Log("KILLFOCUS"); return 0;
    case WM_SYSCOMMAND: Log("SYSCOMMAND %x", static_cast<unsigned>(wp)); break;
    case WM_SHOWWINDOW: Log("SHOWWINDOW %d %d", static_cast<int>(wp), static_cast<int>(lp)); break;
    case WM_CLOSE: Log("CLOSE"); break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProc(w, m, wp, lp);
}

Lresult OwnedProc(Hwnd w, std::uint32_t m, Wparam wp, Lparam lp) {
    if (m == WM_SHOWWINDOW) Log("OWNED SHOWWINDOW %d %d", static_cast<int>(wp), static_cast<int>(lp));
    if (m == WM_SYSCOMMAND) Log("OWNED SYSCOMMAND %x", static_cast<unsigned>(wp));
    return DefWindowProc(w, m, wp, lp);
}

int RunLoop() {
    MSG m;
    while (GetMessage(&m, Hwnd{}, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return static_cast<int>(m.wParam);
}

int Window(const char* title) {
    WNDCLASS c;
    c.style = CS_DBLCLKS;
    c.proc = &ProbeProc;
    c.cursor = LoadCursor(Hinstance{}, IDC_ARROW);
    c.className = "Probe";
    RegisterClass(&c);
    WNDCLASS o;
    o.proc = &OwnedProc;
    o.background = GetSysColorBrush(COLOR_BTNFACE).value;
    o.className = "ProbeOwned";
    RegisterClass(&o);
    // A shown pop-up of no size, like the application's own window: nothing to show.
    CreateWindowEx(0, "ProbeOwned", "E2E Probe App", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, Hwnd{}, Hmenu{}, Hinstance{},
                   nullptr);
    // Client area 300 x 200 at (104, 124) on the screen.
    const Hwnd w = CreateWindowEx(0, "Probe", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 308, 228, Hwnd{},
                                  Hmenu{}, Hinstance{}, nullptr);
    const std::string ownedTitle = std::string(title) + " Owned";
    CreateWindowEx(0, "ProbeOwned", ownedTitle.c_str(), WS_POPUP | WS_CAPTION | WS_VISIBLE, 500, 100, 160, 100, w,
                   Hmenu{}, Hinstance{}, nullptr);
    SetForegroundWindow(w);
    Log("READY");
    return RunLoop();
}

int Copy(const char* text) {
    WriteClipboard(text);
    Log("COPIED");
    // Serve the text until the test is done with it (or, at the latest, a while later).
    alarm(60);
    return RunLoop();
}

int Paste() {
    const std::optional<std::string> text = ReadClipboard();
    Log("PASTED %s", text ? text->c_str() : "(none)");
    return 0;
}

int Ask(const char* text, bool yesNo) {
    Log("ANSWER %d", MessageBox(Hwnd{}, text, "Probe Question", yesNo ? MB_YESNO : MB_OK));
    return 0;
}

// Where the dialog's parts will be, for the test to point at them.
void LogLayout() {
    const detail::DialogFont font;
    const detail::FileDialogLayout l =
        detail::LayOutFileDialog(font, detail::FileDialogWindow::OpeningSize(font));
    const RECT row = l.Row(0);
    Log("PART row %d %d", (row.left + row.right) / 2, (row.top + row.bottom) / 2);
    Log("PART track %d %d", (l.scrollBar.left + l.scrollBar.right) / 2, l.scrollBar.top + 16 + 3);
    Log("PART list %d %d", (l.rows.left + l.rows.right) / 2, (l.rows.top + l.rows.bottom) / 2);
    Log("ROWS %d %d", l.rowHeight, l.visibleRows);
    Log("TRACK %d", l.scrollBar.bottom - 16);
    const SIZE least = detail::MinimumFileDialogSize(font);
    Log("LEAST %dx%d", least.cx, least.cy);
}

int ChooseFile(const char* folder, bool save, const char* name) {
    LogLayout();
    char buffer[65521] = {};
    std::strncpy(buffer, name, sizeof buffer - 1);
    OPENFILENAME r;
    r.filter = "Text files\0*.txt\0All files\0*.*\0";
    r.filterIndex = 1;
    r.file = buffer;
    r.maxFile = sizeof buffer;
    r.initialDir = folder;
    r.title = save ? "Probe Save" : "Probe Open";
    r.flags = save ? OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT : OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    const bool chosen = save ? GetSaveFileName(&r) : GetOpenFileName(&r);
    if (chosen) {
        Log("CHOSEN %s", buffer);
    } else {
        Log("CANCELLED");
    }
    return 0;
}

int Render(const char* text, const char* caption, const char* png, std::uint32_t buttons) {
    os::testing::HeadlessSession session;
    bool saved = false;
    os::testing::WhenIdle([&] {
        const Hwnd box = GetActiveWindow();
        os::testing::RunUntilIdle();
        if (const Surface* s = os::testing::ClientPixels(box)) saved = os::testing::SavePng(*s, png);
        os::testing::PressKey(VK_RETURN);
        return true;
    });
    MessageBox(Hwnd{}, text, caption, buttons);
    return saved ? 0 : 1;
}

std::string Unescape(const char* text) {
    // "\r" in an argument stands for the character 13 that breaks message lines.
    std::string s;
    for (const char* p = text; *p != 0; ++p) {
        if (p[0] == '\\' && p[1] == 'r') {
            s += '\r';
            ++p;
        } else {
            s += *p;
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string mode = argv[1];
    if (mode == "render" && (argc == 5 || argc == 6)) {
        const bool yesNo = argc == 6 && std::strcmp(argv[5], "yesno") == 0;
        return Render(Unescape(argv[2]).c_str(), argv[3], argv[4], yesNo ? MB_YESNO : MB_OK);
    }

    const X11Session display;
    if (!display.Started()) {
        std::fputs("e2e_probe: no X display\n", stderr);
        return 3;
    }
    int status = 2;
    if (mode == "window" && argc == 3) status = Window(argv[2]);
    if (mode == "copy" && argc == 3) status = Copy(argv[2]);
    if (mode == "paste") status = Paste();
    if (mode == "messagebox" && argc >= 3) status = Ask(Unescape(argv[2]).c_str(), argc == 4);
    if (mode == "open" && argc == 3) status = ChooseFile(argv[2], false, "");
    if (mode == "save" && (argc == 3 || argc == 4)) status = ChooseFile(argv[2], true, argc == 4 ? argv[3] : "");
    return status;
}
