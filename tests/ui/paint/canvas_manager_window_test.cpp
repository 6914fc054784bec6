// The canvas manager on real window objects: a window gets its canvas when it is
// made (or on first request), lends it a paint's context and frees it when it goes.
// Built once the core library has its sources.
#include <gtest/gtest.h>

#include "platform/display/headless/Testing.h"
#include "tests/platform/gdi/MemoryCanvas.h"
#include "ui/core/Hooks.h"
#include "ui/core/XWindow.h"
#include "ui/paint/XCanvas.h"
#include "ui/paint/XCanvasManager.h"

namespace ui {
namespace {

TEST(CanvasManagerWindows, HooksGiveLendAndTakeTheWindowsCanvas) {
    os::testing::HeadlessSession session;
    FreeCanvasManager();

    // Made before any manager exists: no canvas until someone asks for it.
    XWindow* early = New<XWindow>(nullptr);
    EXPECT_EQ(early->Canvas, nullptr);
    EXPECT_EQ(WindowCanvas(early), nullptr);
    EnsureCanvasManager();
    XCanvas* late = WindowCanvas(early);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(WindowCanvas(early), late);

    XWindow* window = New<XWindow>(nullptr);
    XCanvas* canvas = window->Canvas;
    ASSERT_NE(canvas, nullptr);

    os::test::MemoryCanvas paint(8, 8), foreign(8, 8);
    PaintBeginHook(window, paint.Dc());
    EXPECT_EQ(canvas->DeviceContext, paint.Dc());
    EXPECT_TRUE(canvas->Borrowed);
    PaintEndHook(window, foreign.Dc());
    EXPECT_EQ(canvas->DeviceContext, paint.Dc());
    EXPECT_FALSE(canvas->Borrowed);

    PaintBeginHook(window, paint.Dc());
    PaintEndHook(window, paint.Dc());
    EXPECT_FALSE(canvas->DeviceContext);
    EXPECT_FALSE(canvas->Borrowed);
    EXPECT_EQ(window->Canvas, canvas);

    window->Free();  // the destroyed-window hook frees the canvas
    early->Free();
    FreeCanvasManager();
}

}  // namespace
}  // namespace ui
