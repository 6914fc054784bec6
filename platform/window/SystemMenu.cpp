// The system menu of a window: only its entries and their states, which the
// program trims and greys and tests read back. Nothing draws it.
#include <algorithm>

#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

using detail::MenuItem;
using detail::NativeWindow;
using detail::System;

namespace {

// All six entries start with state 0, which is MF_ENABLED.
std::vector<MenuItem> DefaultItems() {
    return {{SC_RESTORE, 0}, {SC_MOVE, 0}, {SC_SIZE, 0}, {SC_MINIMIZE, 0}, {SC_MAXIMIZE, 0}, {SC_CLOSE, 0}};
}

// A menu has no record of its own: its window is found by scanning every live window, and a null
// handle matches none.
NativeWindow* MenuWindow(Hmenu menu) {
    if (!menu) return nullptr;
    for (NativeWindow* w : System().InCreationOrder()) {
        if (w->hasSystemMenu && w->systemMenu == menu) return w;
    }
    return nullptr;
}

// MF_BYPOSITION picks the entry by index; otherwise the first entry with that command is used, so
// after SC_RESTORE is deleted, position 0 is SC_MOVE.
MenuItem* FindItem(Hmenu menu, std::uint32_t item, std::uint32_t flags, std::size_t* index = nullptr) {
    NativeWindow* w = MenuWindow(menu);
    if (w == nullptr) return nullptr;
    auto& items = w->systemMenuItems;
    std::size_t i = 0;
    if (flags & MF_BYPOSITION) {
        if (item >= items.size()) return nullptr;
        i = item;
    } else {
        auto it = std::find_if(items.begin(), items.end(), [&](const MenuItem& m) { return m.command == item; });
        if (it == items.end()) return nullptr;
        i = static_cast<std::size_t>(it - items.begin());
    }
    if (index != nullptr) *index = i;
    return &items[i];
}

}  // namespace

Hmenu GetSystemMenu(Hwnd window, bool revert) {
    auto& sys = System();
    NativeWindow* w = sys.Find(window);
    if (w == nullptr || (w->style & WS_SYSMENU) == 0) return Hmenu{};
    // The menu and its handle are made on the first call, so a window that never asks has none and
    // its handle matches no menu.
    if (!w->hasSystemMenu) {
        w->hasSystemMenu = true;
        w->systemMenu = sys.NewMenuHandle();
        w->systemMenuItems = DefaultItems();
    }
    // Reverting keeps the same handle and only restores the entries, so handles given out earlier
    // still work.
    if (revert) {
        w->systemMenuItems = DefaultItems();
        return Hmenu{};
    }
    return w->systemMenu;
}

bool DeleteMenu(Hmenu menu, std::uint32_t item, std::uint32_t flags) {
    std::size_t index = 0;
    if (FindItem(menu, item, flags, &index) == nullptr) return false;
    auto& items = MenuWindow(menu)->systemMenuItems;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

std::int32_t EnableMenuItem(Hmenu menu, std::uint32_t item, std::uint32_t flags) {
    MenuItem* m = FindItem(menu, item, flags);
    if (m == nullptr) return MENU_ITEM_MISSING;
    const std::uint32_t previous = m->state;
    // Only the MF_GRAYED and MF_DISABLED bits are kept: flags 0x0401 (MF_BYPOSITION | MF_GRAYED)
    // store 0x0001, and MF_ENABLED clears both.
    m->state = flags & (MF_GRAYED | MF_DISABLED);
    return static_cast<std::int32_t>(previous);
}

std::int32_t GetMenuState(Hmenu menu, std::uint32_t item, std::uint32_t flags) {
    MenuItem* m = FindItem(menu, item, flags);
    return m == nullptr ? MENU_ITEM_MISSING : static_cast<std::int32_t>(m->state);
}

int GetMenuItemCount(Hmenu menu) {
    NativeWindow* w = MenuWindow(menu);
    // -1 tells an unknown menu apart from 0, a menu whose entries were all deleted.
    return w == nullptr ? -1 : static_cast<int>(w->systemMenuItems.size());
}

}  // namespace os
