#pragma once
// Message numbers and the codes that travel inside messages.
#include <cstdint>

namespace os {

// ---- Window messages ---------------------------------------------------------
inline constexpr std::uint32_t WM_NULL = 0x0000;
inline constexpr std::uint32_t WM_CREATE = 0x0001;
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_MOVE = 0x0003;
inline constexpr std::uint32_t WM_SIZE = 0x0005;
inline constexpr std::uint32_t WM_ACTIVATE = 0x0006;
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
inline constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr std::uint32_t WM_ENABLE = 0x000A;
inline constexpr std::uint32_t WM_SETTEXT = 0x000C;
inline constexpr std::uint32_t WM_GETTEXT = 0x000D;
inline constexpr std::uint32_t WM_GETTEXTLENGTH = 0x000E;
inline constexpr std::uint32_t WM_PAINT = 0x000F;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
inline constexpr std::uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr std::uint32_t WM_SHOWWINDOW = 0x0018;
inline constexpr std::uint32_t WM_SETCURSOR = 0x0020;
// LParam points to a MINMAXINFO the window may fill with its least size.
inline constexpr std::uint32_t WM_GETMINMAXINFO = 0x0024;
inline constexpr std::uint32_t WM_GETICON = 0x007F;
inline constexpr std::uint32_t WM_SETICON = 0x0080;
inline constexpr std::uint32_t WM_NCCREATE = 0x0081;
inline constexpr std::uint32_t WM_NCDESTROY = 0x0082;
inline constexpr std::uint32_t WM_NCCALCSIZE = 0x0083;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr std::uint32_t WM_SYSCHAR = 0x0106;
inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_CTLCOLORMSGBOX = 0x0132;
inline constexpr std::uint32_t WM_CTLCOLORSTATIC = 0x0138;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209;
inline constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;
inline constexpr std::uint32_t WM_CAPTURECHANGED = 0x0215;
// WParam is an Hdrop: files dropped on a window that accepts them (DragAcceptFiles).
inline constexpr std::uint32_t WM_DROPFILES = 0x0233;
// Numbers from here up are free for a program's own messages.
inline constexpr std::uint32_t WM_USER = 0x0400;

// ---- Mouse and key flags in WParam of mouse messages ---------------------------
inline constexpr std::uint32_t MK_LBUTTON = 0x0001;
inline constexpr std::uint32_t MK_RBUTTON = 0x0002;
inline constexpr std::uint32_t MK_SHIFT = 0x0004;
inline constexpr std::uint32_t MK_CONTROL = 0x0008;
inline constexpr std::uint32_t MK_MBUTTON = 0x0010;

// WM_MOUSEWHEEL: the turn in the high 16 bits of WParam (signed, WHEEL_DELTA a notch;
// positive away from the user), the flags above in the low 16 bits; the pointer in
// screen coordinates in LParam.
inline constexpr int WHEEL_DELTA = 120;
inline int WheelDelta(std::intptr_t wParam) { return static_cast<std::int16_t>((wParam >> 16) & 0xFFFF); }

// Bits of LParam of key messages (the low 16 bits are the repeat count).
inline constexpr std::uint32_t KF_ALTDOWN = 1u << 29;    // Alt was held
inline constexpr std::uint32_t KF_REPEAT = 1u << 30;     // the key was down already
inline constexpr std::uint32_t KF_UP = 1u << 31;         // the key is being released

// ---- Hit-test codes (low 16 bits of WM_SETCURSOR's LParam) ----------------------
inline constexpr int HTERROR = -2;
inline constexpr int HTNOWHERE = 0;
inline constexpr int HTCLIENT = 1;

// ---- WM_SIZE kinds (WParam) -----------------------------------------------------
inline constexpr int SIZE_RESTORED = 0;
inline constexpr int SIZE_MINIMIZED = 1;
inline constexpr int SIZE_MAXIMIZED = 2;

// ---- WM_ACTIVATE states (low 16 bits of WParam) ---------------------------------
inline constexpr int WA_INACTIVE = 0;
inline constexpr int WA_ACTIVE = 1;
inline constexpr int WA_CLICKACTIVE = 2;

// ---- WM_SHOWWINDOW reasons (LParam) --------------------------------------------
// 0 means ShowWindow was called; the other two tell an owned window that its owner
// is being minimized or restored.
inline constexpr int SW_PARENTCLOSING = 1;
inline constexpr int SW_PARENTOPENING = 3;

// ---- WM_SETICON / WM_GETICON selectors ------------------------------------------
inline constexpr int ICON_SMALL = 0;
inline constexpr int ICON_BIG = 1;

// ---- System commands (WM_SYSCOMMAND, WParam AND 0xFFF0; system menu entries) ------
inline constexpr std::uint32_t SC_SIZE = 0xF000;
inline constexpr std::uint32_t SC_MOVE = 0xF010;
inline constexpr std::uint32_t SC_MINIMIZE = 0xF020;
inline constexpr std::uint32_t SC_MAXIMIZE = 0xF030;
inline constexpr std::uint32_t SC_CLOSE = 0xF060;
inline constexpr std::uint32_t SC_RESTORE = 0xF120;

// ---- PeekMessage options ---------------------------------------------------------
inline constexpr std::uint32_t PM_NOREMOVE = 0x0000;
inline constexpr std::uint32_t PM_REMOVE = 0x0001;

}  // namespace os
