// Cursors, icons and the system parameters: shared values with nothing behind them
// but a number, since a Linux program carries no resources.
#include <cstring>

#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

namespace {

// The program's own icon. Any non-zero value would do; it is never drawn here.
constexpr std::uintptr_t kMainIcon = 1;

}  // namespace

Hcursor LoadCursor(Hinstance instance, std::uint32_t id) {
    if (instance) return Hcursor{};
    switch (id) {
    case IDC_ARROW:
    case IDC_IBEAM:
    case IDC_WAIT:
    case IDC_CROSS:
    case IDC_UPARROW:
    case IDC_SIZE:
    case IDC_SIZENWSE:
    case IDC_SIZENESW:
    case IDC_SIZEWE:
    case IDC_SIZENS:
    case IDC_SIZEALL:
    case IDC_NO:
    case IDC_HAND:
    case IDC_APPSTARTING: return Hcursor{id};
    default: return Hcursor{};
    }
}

namespace detail {

Hcursor WindowSystem::ChangeCursor(Hcursor next) {
    const Hcursor previous = cursor;
    if (next != previous) {
        cursor = next;
        if (backend) backend->SetCursor(next);
    }
    return previous;
}

}  // namespace detail

Hcursor SetCursor(Hcursor cursor) {
    return detail::System().ChangeCursor(cursor);
}

Hicon LoadIcon(Hinstance, const char* name) {
    if (name != nullptr && std::strcmp(name, "MAINICON") == 0) return Hicon{kMainIcon};
    return Hicon{};
}

bool SystemParametersInfo(std::uint32_t action, std::uint32_t, void* data, std::uint32_t) {
    if (action != SPI_GETANIMATION && action != SPI_SETANIMATION) return false;
    auto* info = static_cast<ANIMATIONINFO*>(data);
    if (info == nullptr || info->size != sizeof(ANIMATIONINFO)) return false;
    auto& sys = detail::System();
    if (action == SPI_GETANIMATION) {
        info->minAnimate = sys.Animation();
    } else {
        sys.SetAnimation(info->minAnimate);
    }
    return true;
}

}  // namespace os
