#include "ui/behaviours/LibrarySession.h"

#include "ui/behaviours/Alignment.h"
#include "ui/behaviours/FocusFrame.h"
#include "ui/behaviours/Keyboard.h"
#include "ui/core/MouseRouting.h"
#include "ui/behaviours/ResizeRepaint.h"
#include "ui/behaviours/ZTagsManager.h"
#include "ui/core/Hooks.h"
#include "ui/core/XApplet.h"
#include "ui/core/XWindow.h"
#include "ui/edit/EditCompanions.h"
#include "ui/edit/XEdit.h"
#include "ui/paint/DefaultFont.h"
#include "ui/paint/XCanvasManager.h"

namespace ui {

namespace {

// The globals as a program finds them before anything of the library ran.
void ResetGlobals() {
    Applet = nullptr;
    AppletRunning = false;
    AppletTerminating = false;
    CreatingWindow = nullptr;
    DestroyedWindowMark = os::Hwnd{};
    DefaultFont = DefaultFontRecord{};
    DefaultEditOptions = kInitialEditOptions;
    ClearHooks();
}

}  // namespace

LibrarySession::LibrarySession(std::uint32_t parts, std::int32_t fontHeight) {
    ResetGlobals();
    DefaultFont.FontHeight = fontHeight;
    Applet = New<XApplet>(nullptr);
    if (parts & NamedTagsPart) InstallNamedTags();
    if (parts & AlignmentPart) InstallAlignment();
    if (parts & FocusFramePart) InstallFocusFrame();
    if (parts & MouseRoutingPart) InstallMouseRouting();
    if (parts & KeyboardPart) InstallKeyboard();
    if (parts & EditCompanionsPart) InstallEditCompanions();
    if (parts & ResizeRepaintPart) InstallResizeHandler();
}

LibrarySession::~LibrarySession() {
    if (Applet != nullptr) {
        // As at the end of the message loop: nothing is laid out or refocused while
        // the windows go.
        AppletRunning = false;
        AppletTerminating = true;
        Applet->Free();
        Applet = nullptr;
    }
    UninstallEditCompanions();
    FreeNamedTags();
    FreeCanvasManager();
    ResetGlobals();
}

}  // namespace ui
