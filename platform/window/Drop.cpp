// Files dropped on a window from another program: the backend reports them, the window
// system keeps them under an Hdrop and posts WM_DROPFILES to the window, whose
// procedure reads them with DragQueryFile and DragQueryPoint and frees them with
// DragFinish. Only windows that accept files (DragAcceptFiles) are offered any.
#include "platform/window/Drop.h"

#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace os {

using detail::NativeWindow;
using detail::System;
using detail::WindowSystem;

namespace detail {

void WindowSystem::FilesDropped(Hwnd top, POINT client, std::vector<std::string> paths) {
    NativeWindow* w = Find(top);
    if (w == nullptr || w->destroying || (w->exStyle & WS_EX_ACCEPTFILES) == 0 || !w->Enabled() || paths.empty()) return;
    const Hdrop h{nextDrop++};
    drops.emplace(h.value, Drop{client, std::move(paths)});
    MSG m;
    m.hwnd = top;
    m.message = WM_DROPFILES;
    m.wParam = static_cast<Wparam>(h.value);
    Post(m);
}

WindowSystem::Drop* WindowSystem::FindDrop(Hdrop h) {
    auto it = drops.find(h.value);
    return it == drops.end() ? nullptr : &it->second;
}

void WindowSystem::FreeDrop(Hdrop h) { drops.erase(h.value); }

}  // namespace detail

void DragAcceptFiles(Hwnd window, bool accept) {
    const std::intptr_t ex = GetWindowLong(window, GWL_EXSTYLE);
    SetWindowLong(window, GWL_EXSTYLE, accept ? ex | WS_EX_ACCEPTFILES : ex & ~std::intptr_t{WS_EX_ACCEPTFILES});
    if (NativeWindow* w = System().Find(window)) System().SyncBackend(w);
}

std::uint32_t DragQueryFileCount(Hdrop drop) {
    const WindowSystem::Drop* d = System().FindDrop(drop);
    return d != nullptr ? static_cast<std::uint32_t>(d->paths.size()) : 0;
}

std::string DragQueryFile(Hdrop drop, std::uint32_t index) {
    const WindowSystem::Drop* d = System().FindDrop(drop);
    if (d == nullptr || index >= d->paths.size()) return std::string();
    return d->paths[index];
}

bool DragQueryPoint(Hdrop drop, POINT* client) {
    const WindowSystem::Drop* d = System().FindDrop(drop);
    if (d == nullptr || client == nullptr) return false;
    *client = d->client;
    return true;
}

void DragFinish(Hdrop drop) { System().FreeDrop(drop); }

}  // namespace os
