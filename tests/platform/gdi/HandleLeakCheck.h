#pragma once
// A fixture member that fails the test when drawing handles (regions, pens, brushes,
// fonts, bitmaps, contexts) are alive at its end that were not alive at its start.
// Declare it after the headless session and before whatever draws (the library
// session, the forms), so that it checks once all of that is gone.
#include <gtest/gtest.h>

#include "platform/gdi/Testing.h"

namespace os::testing {

class HandleLeakCheck {
public:
    HandleLeakCheck() : start_(LiveHandles()) {}
    ~HandleLeakCheck() {
        const HandleCounts end = LiveHandles();
        EXPECT_EQ(end, start_) << "drawing handles leaked: " << end.Describe() << " alive at the end, "
                               << start_.Describe() << " at the start";
    }
    HandleLeakCheck(const HandleLeakCheck&) = delete;
    HandleLeakCheck& operator=(const HandleLeakCheck&) = delete;

private:
    HandleCounts start_;
};

}  // namespace os::testing
