/*
 * Reads the system's monotonic tick count as the window system's clock.
 */
#include "platform/window/Clock.h"

#include "platform/files/Process.h"

namespace os {

std::uint32_t SteadyClock::NowMs() { return GetTickCount(); }

}  // namespace os
