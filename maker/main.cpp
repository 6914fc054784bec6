// sarvelo: the windowed patch maker. Without an X display it says so and ends with
// status 1.
#include <cstdio>

#include "maker/StartUp.h"
#include "platform/display/x11/X11Display.h"

int main() {
    const os::X11Session display;
    if (!display.Started()) {
        std::fputs("sarvelo: needs an X display (none could be opened; is DISPLAY set?)\n", stderr);
        return 1;
    }
    return maker::RunSarvelo();
}
