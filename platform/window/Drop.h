#pragma once
// Files dropped on a window (WM_DROPFILES). A window that wants them says so with
// DragAcceptFiles; the message's WParam is then an Hdrop, read with these calls and
// freed with DragFinish.
#include <cstdint>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/Handles.h"

namespace os {

// Sets or clears WS_EX_ACCEPTFILES: whether files may be dropped on the window.
void DragAcceptFiles(Hwnd window, bool accept);
// How many files were dropped.
std::uint32_t DragQueryFileCount(Hdrop drop);
// The absolute path of one of them, in the order the other program gave; empty for
// an index out of range or a freed drop.
std::string DragQueryFile(Hdrop drop, std::uint32_t index);
// Where they were dropped, in the client coordinates of the window.
bool DragQueryPoint(Hdrop drop, POINT* client);
void DragFinish(Hdrop drop);

}  // namespace os
