#include "maker/StartUp.h"

#include "maker/XMyForm.h"
#include "platform/window/Drop.h"
#include "ui/behaviours/LibrarySession.h"
#include "ui/controls/XPanel.h"
#include "ui/core/XApplet.h"

namespace maker {

using namespace ui;

XMyForm* StartUp() {
    Applet->SetCaption("Sarvelo");
    auto* form = New<XMyForm>(Applet);
    form->SetCaption("Sarvelo v1.0 - patch maker");
    form->Show();
    // Laid out at the top while the form fitted its height; from now on the bottom row
    // stays at the bottom edge when the window is resized.
    form->ButtonPanel->SetAlign(AlignBottom);
    // Files dragged from a file manager may be dropped on the form (FileDrop.cpp).
    os::DragAcceptFiles(form->Handle, true);
    return form;
}

int RunSarvelo() {
    {
        // The default font, the application object and every behaviour, in the
        // library's order; all of it goes again when the session ends.
        LibrarySession library(kWholeLibrary, kDefaultFontHeight);
        StartUp();
        Applet->Run();
    }
    LastFolder.clear();
    return 0;
}

}  // namespace maker
