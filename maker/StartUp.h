#pragma once
// The start-up of sarvelo: the default font, the application object, the behaviour
// extensions in their order, the main form, and the message loop.
namespace maker {

class XMyForm;

// Steps up to showing the form; the application object is in ui::Applet afterwards.
XMyForm* StartUp();
// The whole program on the window system that is running: start-up, the loop, the
// end. Answers the exit status (0).
int RunSarvelo();

}  // namespace maker
