#pragma once
// XApplet: the application object. There is one, in Applet. It owns every top-level
// window, has an invisible zero-size pop-up of its own that stands for the whole
// program (its minimize and restore act on the application), runs the message loop
// and ends the user interface. Its handler list is the chain every message of every
// window meets first.
#include <cstdint>

#include "ui/core/XWindow.h"

namespace ui {

class XApplet : public XWindow {
public:
    void Create(XClass* owner) override;

    void Run();
    void Terminate();
    void ProcessMessages();
    void Minimize();
    void Restore();
    void RecordActiveWindow(XWindow* window);

    bool CreateHandle() override;
    std::int32_t AddChild(XClass* object) override;
    os::Lresult WindowProc(os::WindowMessage& message) override;

    XWindow* MainWindow = nullptr;
    XWindow* ActiveWindow = nullptr;
};

extern XApplet* Applet;
// True while Run is inside its message loop.
extern bool AppletRunning;
// True once termination was requested; stays true after Run ends.
extern bool AppletTerminating;

// Terminate on Applet, as a free procedure (the main form's cancel action).
void TerminateApplet();

}  // namespace ui
