#include "ui/core/HandlerChain.h"

#include <vector>

#include "ui/core/XWindow.h"

namespace ui {

namespace {

// Pairs are stored as two pointer-sized entries: the object half, then the procedure.
void* ProcEntry(MessageHandler h) { return reinterpret_cast<void*>(h.Proc); }

std::int32_t FindPair(const ZList* list, MessageHandler h) {
    if (list == nullptr) return -1;
    // From the last pair down, as the handlers are called.
    for (std::int32_t i = list->Count - 2; i >= 0; i -= 2) {
        if (list->Items[i] == h.Obj && list->Items[i + 1] == ProcEntry(h)) return i;
    }
    return -1;
}

}  // namespace

bool RemoveHandler(XWindow* window, MessageHandler handler) {
    if (window == nullptr) return false;
    const std::int32_t i = FindPair(window->Handlers, handler);
    if (i < 0) return false;
    window->Handlers->Delete(i + 1);
    window->Handlers->Delete(i);
    return true;
}

bool IsHandlerInstalled(XWindow* window, MessageHandler handler) {
    return window != nullptr && FindPair(window->Handlers, handler) >= 0;
}

bool InstallHandler(XWindow* window, MessageHandler handler) {
    if (window == nullptr) return false;
    if (window->Handlers == nullptr) window->Handlers = new ZList();
    const bool wasInstalled = RemoveHandler(window, handler);
    window->Handlers->Add(handler.Obj);
    window->Handlers->Add(ProcEntry(handler));
    return !wasInstalled;
}

void CallHandlers(XWindow* sender, ZList* list, os::WindowMessage& message, os::Lresult& result, bool& handled) {
    if (list == nullptr) return;
    const os::Hwnd h = sender != nullptr ? sender->Handle : os::Hwnd{};

    // The walk goes over the pairs as they were when the message arrived. A handler
    // may install or remove handlers (itself included) while it runs; a pair removed
    // meanwhile is skipped, one added meanwhile waits for the next message.
    constexpr std::int32_t kInline = 64;
    void* inlinePairs[kInline];
    std::vector<void*> heapPairs;
    void** pairs = inlinePairs;
    const std::int32_t count = list->Count;
    if (count > kInline) {
        heapPairs.assign(list->Items, list->Items + count);
        pairs = heapPairs.data();
    } else {
        for (std::int32_t k = 0; k < count; ++k) inlinePairs[k] = list->Items[k];
    }

    auto senderDestroyed = [&]() {
        if (!h || DestroyedWindowMark != h) return false;
        // A handler freed the sender: nothing more may be done with it.
        handled = true;
        result = 0;
        DestroyedWindowMark = os::Hwnd{};
        return true;
    };

    std::int32_t i = count;
    while (i > 0) {
        if (senderDestroyed()) return;
        i -= 2;
        if (handled) return;
        MessageHandler handler(reinterpret_cast<MessageHandler::Procedure>(pairs[i + 1]), pairs[i]);
        if (FindPair(list, handler) < 0) continue;
        if (handler.Proc != nullptr) handler.Proc(handler.Obj, sender, message, result, handled);
    }
    senderDestroyed();
}

}  // namespace ui
