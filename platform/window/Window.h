#pragma once
// The window system: native windows and their classes, the message queue, painting
// requests, focus, activation, capture, keyboard state, cursors, timers and the
// system menu. Everything runs on one thread.
//
// Ownership: RegisterClass'd classes live as long as the window system;
// CreateWindowEx / DestroyWindow pair up (a window is also destroyed with its owner
// or parent); cursors and icons from LoadCursor / LoadIcon are shared and never
// destroyed; a system menu belongs to its window.
#include <cstdint>
#include <memory>

#include "platform/window/Backend.h"
#include "platform/window/Clock.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Types.h"

namespace os {

// ---- The window system itself ----------------------------------------------------
// Starts a fresh window system on this backend (and clock; null: the system's
// monotonic clock), dropping any previous one with its windows. Until the first
// start, a system without a backend stands in: it queues messages but creates no
// windows. Never call these from inside a window procedure.
void StartWindowSystem(std::unique_ptr<Backend> backend, std::unique_ptr<Clock> clock = nullptr);
void StopWindowSystem();

// ---- Classes -----------------------------------------------------------------------
// Registers a class under its name, once: 0 when the name is taken or the record is
// incomplete (no name or no procedure), otherwise a non-zero number.
std::uint16_t RegisterClass(const WNDCLASS* windowClass);
// Modules do not matter here: a class is found by its name alone.
bool GetClassInfo(Hinstance instance, const char* className, WNDCLASS* out);
// GCL_STYLE, GCL_HBRBACKGROUND, GCL_HCURSOR, GCL_HICON of the window's class. Set
// answers the previous value. A background stored through SetClassLong is a colour
// value (bit 31 set: the system colour of the low byte; above 0xFFFFFF otherwise:
// no background), a background given to RegisterClass a brush handle.
std::uintptr_t GetClassLong(Hwnd window, int index);
std::uintptr_t SetClassLong(Hwnd window, int index, std::uintptr_t value);

// ---- Windows -------------------------------------------------------------------------
// Creates a window of a registered class. Sends WM_NCCREATE (failing when it answers
// 0), WM_CREATE (failing when it answers -1), WM_SIZE and WM_MOVE, then shows the
// window when the style has WS_VISIBLE. With WS_CHILD, `parent` is the parent; for a
// top-level window it is the owner. CW_USEDEFAULT asks for a default position or
// size (overlapped windows only; pop-ups and children get 0).
Hwnd CreateWindowEx(std::uint32_t exStyle, const char* className, const char* windowName, std::uint32_t style,
                    std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Hwnd parent, Hmenu menu,
                    Hinstance instance, void* param);
// Destroys the windows it owns first, gives up focus, capture and activation, sends
// WM_DESTROY, destroys its children and ends with WM_NCDESTROY.
bool DestroyWindow(Hwnd window);
bool IsWindow(Hwnd window);
// The parent of a child window, the owner of a top-level one.
Hwnd GetParent(Hwnd window);

Lresult DefWindowProc(Hwnd window, std::uint32_t message, Wparam wParam, Lparam lParam);
Lresult CallWindowProc(WndProc procedure, Hwnd window, std::uint32_t message, Wparam wParam, Lparam lParam);

// ---- Properties, text and window longs -------------------------------------------------
bool SetProp(Hwnd window, const char* name, void* value);
void* GetProp(Hwnd window, const char* name);
void* RemoveProp(Hwnd window, const char* name);

// The text goes through WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH.
bool SetWindowText(Hwnd window, const char* text);
// Copies at most size - 1 bytes and a terminating zero; answers the bytes copied.
int GetWindowText(Hwnd window, char* buffer, int size);
int GetWindowTextLength(Hwnd window);

// GWL_STYLE and GWL_EXSTYLE; Set answers the previous value.
std::intptr_t GetWindowLong(Hwnd window, int index);
std::intptr_t SetWindowLong(Hwnd window, int index, std::intptr_t value);

// ---- Geometry -------------------------------------------------------------------------
// The window rectangle (screen coordinates) is the client rectangle grown by the
// frame: 4 pixels for a sizing frame, 3 for a dialog frame, 1 for a plain border,
// and 20 more at the top for a caption.
bool GetWindowRect(Hwnd window, RECT* rect);
bool GetClientRect(Hwnd window, RECT* rect);  // (0, 0, width, height)
// x, y, width and height are the window rectangle's (a child's in its parent's client
// coordinates). Moving or sizing sends WM_NCCALCSIZE, then WM_SIZE when the client
// size changed and WM_MOVE when the client area moved.
bool SetWindowPos(Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height, std::uint32_t flags);
inline constexpr Hwnd HWND_TOP{0};
inline constexpr Hwnd HWND_BOTTOM{1};
bool ScreenToClient(Hwnd window, POINT* point);
bool ClientToScreen(Hwnd window, POINT* point);

// ---- Showing and enabling ----------------------------------------------------------------
// Answers whether the window was visible before. Minimizing a window hides the windows
// it owns (WM_SHOWWINDOW with SW_PARENTCLOSING); restoring it shows them again
// (SW_PARENTOPENING).
bool ShowWindow(Hwnd window, int command);
bool IsIconic(Hwnd window);
bool IsZoomed(Hwnd window);
bool IsWindowVisible(Hwnd window);  // the window and all its parents are visible
bool IsWindowEnabled(Hwnd window);
// Answers whether the window was disabled before. A disabled window loses the
// keyboard focus and the capture and receives no input.
bool EnableWindow(Hwnd window, bool enable);

// ---- The message queue ------------------------------------------------------------------
// Messages come out in this order: posted messages first in first out; WM_QUIT once
// no posted message is left; input in arrival order; WM_PAINT while a shown window
// has a non-empty update region; WM_TIMER of a due timer. A window filter of 0 and a
// range of 0, 0 take everything.
bool PostMessage(Hwnd window, std::uint32_t message, Wparam wParam, Lparam lParam);  // window 0: no window
Lresult SendMessage(Hwnd window, std::uint32_t message, Wparam wParam, Lparam lParam);
// Waits for the next message: 0 for WM_QUIT, 1 otherwise, -1 without a record.
// On the headless backend a wait that nothing can end aborts the program with a
// message (see os::testing::WhenIdle) rather than hang.
int GetMessage(MSG* message, Hwnd window, std::uint32_t first, std::uint32_t last);
// Never waits; looks at the display at most about once a millisecond.
bool PeekMessage(MSG* message, Hwnd window, std::uint32_t first, std::uint32_t last, std::uint32_t options);
// A key press of the queue becomes one WM_CHAR (WM_SYSCHAR with Alt) per byte of the
// text it types; true when it typed something.
bool TranslateMessage(const MSG* message);
// Calls the window's procedure; a WM_TIMER of a timer with a procedure calls that.
Lresult DispatchMessage(const MSG* message);
void PostQuitMessage(int exitCode);

// ---- Painting ---------------------------------------------------------------------------
// Null rect: the whole client area. `erase` makes the next WM_PAINT's default
// processing erase the background with WM_ERASEBKGND.
bool InvalidateRect(Hwnd window, const RECT* rect, bool erase);
bool ValidateRect(Hwnd window, const RECT* rect);
// Sends WM_PAINT at once when the window has something to paint.
bool UpdateWindow(Hwnd window);

// ---- Focus, activation and capture ------------------------------------------------------
// WM_KILLFOCUS (WParam: the new focus) reaches the old window before WM_SETFOCUS
// (WParam: the old focus) reaches the new one. Focusing a window in another top-level
// window activates that one first. Answers the previous focus, 0 on failure.
Hwnd SetFocus(Hwnd window);
Hwnd GetFocus();
Hwnd SetActiveWindow(Hwnd window);
Hwnd GetActiveWindow();
// Activates the window and asks the display to give it the keyboard focus.
bool SetForegroundWindow(Hwnd window);
// Mouse input goes to the capture window, in its client coordinates, wherever the
// pointer is. The window losing the capture gets WM_CAPTURECHANGED.
Hwnd SetCapture(Hwnd window);
Hwnd GetCapture();
bool ReleaseCapture();

// ---- Keyboard and pointer state -------------------------------------------------------
// As of the input message most recently taken from the queue: negative while the key
// is down; bit 0 toggles with every press.
std::int16_t GetKeyState(int virtualKey);
// The window system's clock (milliseconds, wrapping at 2^32) when the input message
// most recently taken from the queue arrived: double clicks are timed with it, so
// that tests on a fake clock time them too.
std::uint32_t GetMessageTime();
bool GetCursorPos(POINT* point);

// ---- Cursors and icons --------------------------------------------------------------------
inline constexpr std::uint32_t IDC_ARROW = 32512;
inline constexpr std::uint32_t IDC_IBEAM = 32513;
inline constexpr std::uint32_t IDC_WAIT = 32514;
inline constexpr std::uint32_t IDC_CROSS = 32515;
inline constexpr std::uint32_t IDC_UPARROW = 32516;
inline constexpr std::uint32_t IDC_SIZE = 32640;
inline constexpr std::uint32_t IDC_SIZENWSE = 32642;
inline constexpr std::uint32_t IDC_SIZENESW = 32643;
inline constexpr std::uint32_t IDC_SIZEWE = 32644;
inline constexpr std::uint32_t IDC_SIZENS = 32645;
inline constexpr std::uint32_t IDC_SIZEALL = 32646;
inline constexpr std::uint32_t IDC_NO = 32648;
inline constexpr std::uint32_t IDC_HAND = 32649;
inline constexpr std::uint32_t IDC_APPSTARTING = 32650;
// One of the standard shapes above (instance 0); 0 for anything else: there are no
// cursor resources.
Hcursor LoadCursor(Hinstance instance, std::uint32_t id);
Hcursor SetCursor(Hcursor cursor);  // answers the previous cursor
// The program's icon "MAINICON" is one shared non-zero handle; there are no other
// icon resources.
Hicon LoadIcon(Hinstance instance, const char* name);

// ---- Timers ----------------------------------------------------------------------------
// Starts (or restarts) the window's timer `id`: WM_TIMER every `periodMs` (at least
// 10), handed to `procedure` by DispatchMessage when there is one. Answers the id;
// 0 for an invalid window or an id of 0.
std::uintptr_t SetTimer(Hwnd window, std::uintptr_t id, std::uint32_t periodMs, TimerProc procedure);
bool KillTimer(Hwnd window, std::uintptr_t id);

// ---- The system menu ---------------------------------------------------------------------
inline constexpr std::uint32_t MF_BYCOMMAND = 0x0000;
inline constexpr std::uint32_t MF_BYPOSITION = 0x0400;
inline constexpr std::uint32_t MF_ENABLED = 0x0000;
inline constexpr std::uint32_t MF_GRAYED = 0x0001;
inline constexpr std::uint32_t MF_DISABLED = 0x0002;
inline constexpr std::int32_t MENU_ITEM_MISSING = -1;
// The menu of a window with WS_SYSMENU: restore, move, size, minimize, maximize and
// close entries at first. With revert true the menu goes back to that and 0 is
// answered.
Hmenu GetSystemMenu(Hwnd window, bool revert);
bool DeleteMenu(Hmenu menu, std::uint32_t item, std::uint32_t flags);
// Answers the previous state (MF_GRAYED, MF_DISABLED bits) or MENU_ITEM_MISSING.
std::int32_t EnableMenuItem(Hmenu menu, std::uint32_t item, std::uint32_t flags);
std::int32_t GetMenuState(Hmenu menu, std::uint32_t item, std::uint32_t flags);
int GetMenuItemCount(Hmenu menu);  // -1 for an invalid menu

// ---- System parameters -------------------------------------------------------------------
inline constexpr std::uint32_t SPI_GETANIMATION = 0x0048;
inline constexpr std::uint32_t SPI_SETANIMATION = 0x0049;
// Only the animation flag of minimize and restore (an ANIMATIONINFO of size 8) is
// kept; nothing is ever animated. Other actions answer false.
bool SystemParametersInfo(std::uint32_t action, std::uint32_t parameter, void* data, std::uint32_t flags);

}  // namespace os
