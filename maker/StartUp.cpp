#include "maker/StartUp.h"

#include "maker/XMyForm.h"
#include "ui/behaviours/ZTagsManager.h"
#include "ui/behaviours/Alignment.h"
#include "ui/behaviours/FocusFrame.h"
#include "ui/behaviours/Keyboard.h"
#include "ui/behaviours/MouseRouting.h"
#include "ui/behaviours/ResizeRepaint.h"
#include "ui/controls/XPanel.h"
#include "ui/core/Hooks.h"
#include "ui/core/XApplet.h"
#include "ui/edit/EditCompanions.h"
#include "ui/paint/DefaultFont.h"
#include "ui/paint/XCanvasManager.h"

namespace maker {

using namespace ui;

XMyForm* StartUp() {
    DefaultFont.FontHeight = 18;
    Applet = New<XApplet>(nullptr);
    Applet->SetCaption("Sarvelo");
    // The handlers installed last see each message first.
    support::InstallNamedTags();
    InstallAlignment();
    InstallFocusFrame();
    InstallMouseRouting();
    InstallKeyboard();
    InstallEditCompanions();
    InstallResizeHandler();
    auto* form = New<XMyForm>(Applet);
    form->SetCaption("Sarvelo v1.0 - patch maker");
    form->Show();
    // Laid out at the top while the form fitted its height; from now on the bottom row
    // stays at the bottom edge when the window is resized.
    form->ButtonPanel->SetAlign(AlignBottom);
    return form;
}

int RunSarvelo() {
    StartUp();
    Applet->Run();
    // The end of the program: what start-up installed goes with it.
    UninstallEditCompanions();
    support::FreeNamedTags();
    FreeCanvasManager();
    ClearHooks();
    LastFolder.clear();
    return 0;
}

}  // namespace maker
