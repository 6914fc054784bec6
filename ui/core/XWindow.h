#pragma once
// XWindow: one native window of the platform. Its settings (styles, cursor, icon,
// caption) live in fields so that they can be set before the native window exists;
// the native window is created on demand, bound to its object through the window
// property "__SELF__", and every message it receives becomes a call of the object's
// WindowProc: first the handler chains, then the few messages the library needs,
// then the platform's default processing.
//
// Ownership: the object owns its native window (CreateHandle creates it, Destroy
// destroys it) and its handler list. Its Canvas belongs to the canvas manager,
// which creates and frees it through the window hooks.
#include <cstdint>
#include <string>

#include "platform/window/Types.h"
#include "ui/core/XVisual.h"

namespace ui {

class XCanvas;

// What CreateParams fills before the native window is created.
struct CreateParamsRecord {
    std::string Caption;
    std::uint32_t Style = 0;
    std::uint32_t ExStyle = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    os::Hwnd WndParent;
    void* Param = nullptr;
    os::WNDCLASS WindowClass;
    std::string WinClassName;
};

// The value that asks the platform for a default position or size.
inline constexpr std::int32_t DefaultPlacement = static_cast<std::int32_t>(0x80000000u);

class XWindow : public XVisual {
public:
    void Create(XClass* owner) override;
    void Destroy() override;

    // ---- Virtual operations ----
    bool GetEnabled() override;
    void SetEnabled(bool enabled) override;
    bool GetVisible() override;
    void SetVisible(bool visible) override;
    Rect GetBounds() override;
    void SetBounds(const Rect& r) override;
    void SetColor(ColorValue color) override;
    os::Lresult WindowProc(os::WindowMessage& message) override;
    virtual os::Hicon GetIcon();
    virtual void Focus();

    // ---- Overridable operations ----
    os::Hwnd GetHandle() override;
    bool CreateHandle() override;
    Rect GetClientRect() override;
    void Invalidate() override;
    bool IsWindowed() override { return true; }
    bool HandleAllocated() override;
    virtual void CreateParams(CreateParamsRecord& params);

    void SetClassStyle(std::uint32_t value);
    void SetStyle(std::uint32_t value);
    void SetExStyle(std::uint32_t value);
    void SetCursorShape(os::Hcursor cursor);
    void SetIcon(os::Hicon icon);
    void SetCaption(const std::string& text);
    std::string GetCaption();
    void Show();
    void SetWindowState(std::uint8_t state);
    std::uint8_t GetWindowState();
    Point ScreenPointToClient(Point p);
    void DefaultProc(os::WindowMessage& message);

    // The name the native window class is registered under: the object's class
    // name ("XApplet", "XMyForm").
    std::string ClassName() const;

    os::Hwnd Handle;
    std::uint32_t ClassStyle = 0;
    std::uint32_t Style = 0;
    std::uint32_t ExStyle = 0;
    os::Hcursor Cursor;
    os::Hicon Icon;
    std::string Caption;
    std::uint8_t WindowState = 0;
    std::int32_t PendingShow = 0;
    XCanvas* Canvas = nullptr;
    os::WndProc ClassProc = nullptr;
    ZList* Handlers = nullptr;
    bool InHandlers = false;
    bool NativeGone = false;

    // The entry procedure of every native window class of the library.
    static os::Lresult EntryProc(os::Hwnd window, std::uint32_t message, os::Wparam wParam, os::Lparam lParam);

    // The window's native window exists (and was not destroyed behind its back).
    bool NativeExists() const;
};

// The XWindow whose native window is being created, until its first message binds it.
extern XWindow* CreatingWindow;
// The native handle of a window freed while its handler chains ran; read and
// cleared by CallHandlers.
extern os::Hwnd DestroyedWindowMark;

// Private messages of the library.
inline constexpr std::uint32_t MsgForwardFocus = 0xB002;
inline constexpr std::uint32_t MsgReleaseWindow = 0xB003;

}  // namespace ui
