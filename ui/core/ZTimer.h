#pragma once
// ZTimer: raises OnTimer every Interval milliseconds while enabled. Not visual and
// owned by nobody: whoever creates one deletes it. Its platform timer lives on the
// application object's native window with the timer's own address as identifier,
// so the tick procedure finds the object from the identifier alone.
#include <cstdint>

#include "platform/base/Handles.h"
#include "ui/core/EventRef.h"
#include "ui/core/XObject.h"

namespace ui {

class ZTimer : public XObject {
public:
    ZTimer();
    ~ZTimer() override;

    void SetEnabled(bool enabled);
    void SetInterval(std::int32_t ms);
    void SetOnTimer(NotifyEvent event);

    static void TimerTick(os::Hwnd window, std::uint32_t message, std::uintptr_t id, std::uint32_t time);

    std::uintptr_t TimerId = 0;
    bool Enabled = false;
    std::int32_t Interval = 0;
    NotifyEvent OnTimer;
};

}  // namespace ui
