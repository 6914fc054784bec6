#pragma once
// The start-up of sarvelo: the class library's session (the default font, the
// application object, the behaviour extensions in their order), the main form, and
// the message loop.
namespace maker {

class XMyForm;

// Names the application and shows the main form, in a running library session.
XMyForm* StartUp();
// The whole program on the window system that is running: start-up, the loop, the
// end. Answers the exit status (0).
int RunSarvelo();

}  // namespace maker
