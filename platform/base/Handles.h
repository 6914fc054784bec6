#pragma once
// Handles of the platform layer. Each kind is its own small value type, so that a
// region can never be passed where a window is expected. The value 0 means "none".
#include <cstdint>
#include <functional>

namespace os {

template <class Tag>
struct Handle {
    std::uintptr_t value = 0;

    constexpr Handle() = default;
    constexpr explicit Handle(std::uintptr_t v) : value(v) {}
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(Handle a, Handle b) { return a.value == b.value; }
    friend constexpr bool operator!=(Handle a, Handle b) { return a.value != b.value; }
    friend constexpr bool operator<(Handle a, Handle b) { return a.value < b.value; }
};

// A native window. Created by CreateWindowEx, destroyed by DestroyWindow (or with its owner).
using Hwnd = Handle<struct HwndTag>;
// A device context. GetDC/ReleaseDC for a window's client area, CreateCompatibleDC/DeleteDC otherwise.
using Hdc = Handle<struct HdcTag>;
// A region. CreateRectRgn creates it, DeleteObject deletes it.
using Hrgn = Handle<struct HrgnTag>;
// A pen, brush, font or bitmap. Created by the Create... calls, deleted by DeleteObject;
// stock objects (GetStockObject) are never deleted.
using Hgdi = Handle<struct HgdiTag>;
// A window menu (the system menu). Owned by its window.
using Hmenu = Handle<struct HmenuTag>;
// A cursor shape. LoadCursor gives a shared one that is never destroyed.
using Hcursor = Handle<struct HcursorTag>;
// An icon. LoadIcon gives a shared one that is never destroyed.
using Hicon = Handle<struct HiconTag>;
// A loaded module (the program itself). Never freed by the programs.
using Hinstance = Handle<struct HinstanceTag>;
// Files dropped on a window, carried by WM_DROPFILES. The window system creates it;
// the window's procedure frees it with DragFinish (or the system does, when the
// message was not answered).
using Hdrop = Handle<struct HdropTag>;

}  // namespace os

template <class Tag>
struct std::hash<os::Handle<Tag>> {
    std::size_t operator()(os::Handle<Tag> h) const noexcept { return std::hash<std::uintptr_t>()(h.value); }
};
