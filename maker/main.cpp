// sarvelo: the windowed patch maker. Without an X display it says so and ends with
// status 1.
#include <cstdio>
#include <memory>

#include "maker/StartUp.h"
#include "platform/display/x11/X11Display.h"
#include "platform/window/Window.h"

int main() {
    std::unique_ptr<os::Backend> backend = os::OpenX11Display();
    if (!backend) {
        std::fputs("sarvelo: needs an X display (none could be opened; is DISPLAY set?)\n", stderr);
        return 1;
    }
    os::StartWindowSystem(std::move(backend));
    const int status = maker::RunSarvelo();
    os::StopWindowSystem();
    return status;
}
