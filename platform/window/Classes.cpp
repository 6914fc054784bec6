// Window classes and the class longs.
#include <cstring>

#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

namespace detail {

WindowClassRecord* WindowSystem::FindClass(const std::string& name) {
    auto it = classes.find(name);
    return it != classes.end() ? it->second.get() : nullptr;
}

// Returns 0 for a name already registered; otherwise the class count after insertion, so the first
// class registered gets 1.
std::size_t WindowSystem::AddClass(std::unique_ptr<WindowClassRecord> record) {
    if (classes.contains(record->name)) return 0;
    classes.emplace(record->name, std::move(record));
    return classes.size();
}

}  // namespace detail

using detail::System;

std::uint16_t RegisterClass(const WNDCLASS* windowClass) {
    // A null class, a null or empty name, or a missing procedure is rejected.
    if (windowClass == nullptr || windowClass->className == nullptr || windowClass->className[0] == 0 ||
        windowClass->proc == nullptr) {
        return 0;
    }
    auto record = std::make_unique<detail::WindowClassRecord>();
    record->name = windowClass->className;
    record->desc = *windowClass;
    // The record keeps its own copy of the name and points desc.className at it, so the caller's
    // string need not outlive the call.
    record->desc.className = record->name.c_str();
    // The menu name is not kept; class queries report it as null.
    record->desc.menuName = nullptr;
    const std::size_t count = System().AddClass(std::move(record));
    // The returned number is 0xC000 plus the count's low 14 bits. A count of 1 gives 0xC001; a
    // count of 16384 wraps to 0xC000.
    if (count == 0) return 0;
    // Any non-zero number will do: nothing looks classes up by it.
    return static_cast<std::uint16_t>(0xC000 + (count & 0x3FFF));
}

// The instance is ignored; classes are found by name alone.
bool GetClassInfo(Hinstance, const char* className, WNDCLASS* out) {
    if (className == nullptr || out == nullptr) return false;
    const detail::WindowClassRecord* record = System().FindClass(className);
    if (record == nullptr) return false;
    *out = record->desc;
    return true;
}

std::uintptr_t GetClassLong(Hwnd window, int index) {
    detail::NativeWindow* w = System().Find(window);
    if (w == nullptr) return 0;
    // Class longs live in the class record shared by every window of that class.
    const WNDCLASS& c = w->cls->desc;
    switch (index) {
    case GCL_STYLE: return c.style;
    case GCL_HBRBACKGROUND: return c.background;
    case GCL_HCURSOR: return c.cursor.value;
    case GCL_HICON: return c.icon.value;
    default: return 0;
    }
}

std::uintptr_t SetClassLong(Hwnd window, int index, std::uintptr_t value) {
    detail::NativeWindow* w = System().Find(window);
    if (w == nullptr) return 0;
    // Writes go to the shared record, so they affect every window of the class; an unknown index
    // changes nothing and returns 0.
    WNDCLASS& c = w->cls->desc;
    std::uintptr_t previous = 0;
    switch (index) {
    case GCL_STYLE:
        previous = c.style;
        c.style = static_cast<std::uint32_t>(value);
        break;
    case GCL_HBRBACKGROUND:
        previous = c.background;
        c.background = value;
        // From here on the stored background is flagged as a colour value rather than a brush
        // handle.
        w->cls->backgroundIsColour = true;
        break;
    case GCL_HCURSOR:
        previous = c.cursor.value;
        c.cursor = Hcursor{value};
        break;
    case GCL_HICON:
        previous = c.icon.value;
        c.icon = Hicon{value};
        break;
    default: break;
    }
    return previous;
}

}  // namespace os
