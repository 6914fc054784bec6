#pragma once
// The message handler chain. Every XWindow may carry a list of handlers that see its
// messages before its own processing; in this system they are all installed on the
// application object, whose list sees every message of every window. The list holds
// pairs: the object half at an even index, the procedure half right after it. The
// handler installed last runs first, and a handler that sets `handled` ends the
// search: no later handler and no default processing sees the message.
#include <cstdint>

#include "platform/window/Types.h"
#include "ui/core/EventRef.h"

namespace ui {

class XWindow;
class ZList;

// sender, message, result (returned when the handler claims the message), handled.
using MessageHandler = EventRef<XWindow*, os::WindowMessage&, os::Lresult&, bool&>;

// Appends the handler (moving it to the end when it was there already); true when
// it was not installed before.
bool InstallHandler(XWindow* window, MessageHandler handler);
bool IsHandlerInstalled(XWindow* window, MessageHandler handler);
bool RemoveHandler(XWindow* window, MessageHandler handler);
// Offers the message to the handlers of the list, the last installed first, until
// one claims it. Stops, reporting the message handled with result 0, as soon as a
// handler has freed the sender.
void CallHandlers(XWindow* sender, ZList* list, os::WindowMessage& message, os::Lresult& result, bool& handled);

}  // namespace ui
