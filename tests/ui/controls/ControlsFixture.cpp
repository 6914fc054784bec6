#include "tests/ui/controls/ControlsFixture.h"

#include "ui/behaviours/Alignment.h"
#include "ui/behaviours/FocusFrame.h"
#include "ui/behaviours/Keyboard.h"
#include "ui/behaviours/MouseRouting.h"
#include "ui/paint/DefaultFont.h"
#include "ui/paint/XCanvasManager.h"

namespace ui::test {

ControlsTest::ControlsTest() {
    DefaultFont.FontHeight = 18;
    InstallAlignment();
    InstallFocusFrame();
    InstallMouseRouting();
    InstallKeyboard();
}

ControlsTest::~ControlsTest() {
    if (Applet != nullptr) {
        AppletTerminating = true;
        Applet->Free();
        Applet = nullptr;
    }
    FreeCanvasManager();
    DefaultFont.FontHeight = 0;
}

void ControlsTest::Settle() { os::testing::RunUntilIdle(); }

}  // namespace ui::test
