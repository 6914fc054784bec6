// The canvas manager without windows: its hooks and the lending of a paint's context.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Testing.h"
#include "tests/platform/gdi/MemoryCanvas.h"
#include "ui/core/Hooks.h"
#include "ui/paint/XCanvas.h"
#include "ui/paint/XCanvasManager.h"

namespace ui {
namespace {

TEST(CanvasManager, IsCreatedOnceAndFillsTheWindowHooks) {
    FreeCanvasManager();
    ASSERT_EQ(CanvasManager, nullptr);
    ASSERT_FALSE(WindowCreatedHook.IsSet());
    {
        XCanvas first;  // a canvas needs the manager
    }
    XCanvasManager* manager = CanvasManager;
    ASSERT_NE(manager, nullptr);
    EnsureCanvasManager();
    EXPECT_EQ(CanvasManager, manager);
    for (const void* obj : {WindowCreatedHook.Obj, WindowDestroyedHook.Obj, PaintBeginHook.Obj, PaintEndHook.Obj}) {
        EXPECT_EQ(obj, manager);
    }
    EXPECT_TRUE(WindowCreatedHook.IsSet() && WindowDestroyedHook.IsSet() && PaintBeginHook.IsSet() &&
                PaintEndHook.IsSet());
    EXPECT_EQ(StockPen, os::GetStockObject(os::BLACK_PEN));
    EXPECT_EQ(StockBrush, os::GetStockObject(os::NULL_BRUSH));
    EXPECT_EQ(StockFont, os::GetStockObject(os::SYSTEM_FONT));

    FreeCanvasManager();
    EXPECT_EQ(CanvasManager, nullptr);
    EXPECT_FALSE(WindowCreatedHook.IsSet() || WindowDestroyedHook.IsSet() || PaintBeginHook.IsSet() ||
                 PaintEndHook.IsSet());
    EXPECT_EQ(WindowCanvas(nullptr), nullptr);
}

// A paint lends its context to the canvas (creating the canvas if the window has
// none) and takes it back when the paint ends with that same context; a paint that
// ends with another context leaves the canvas attached and only clears Borrowed.
TEST(CanvasManager, PaintLendsItsContextUntilItEndsWithIt) {
    struct Row {
        const char* name;
        bool endsWithTheLentContext;
        bool attachedAfter;
    };
    const Row rows[] = {{"same context", true, false}, {"foreign context", false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        os::test::MemoryCanvas paint(4, 4), foreign(4, 4);
        XCanvas* canvas = nullptr;
        XCanvasManager::LendContext(canvas, paint.Dc());
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->DeviceContext, paint.Dc());
        EXPECT_TRUE(canvas->Borrowed);
        canvas->FillRectangle(Rect{0, 0, 2, 2});  // selects the brush into the paint's context

        XCanvasManager::TakeBackContext(canvas, row.endsWithTheLentContext ? paint.Dc() : foreign.Dc());
        EXPECT_FALSE(canvas->Borrowed);
        EXPECT_EQ(canvas->DeviceContext, row.attachedAfter ? paint.Dc() : os::Hdc{});
        // The paint's context survives being taken back.
        EXPECT_NE(os::testing::SurfaceOf(paint.Dc()), nullptr);

        // Give the context back properly before the test's context goes.
        canvas->Borrowed = true;
        XCanvasManager::TakeBackContext(canvas, paint.Dc());
        EXPECT_FALSE(canvas->DeviceContext);
        delete canvas;
    }
    XCanvasManager::TakeBackContext(nullptr, os::Hdc{});  // no canvas: nothing to do
    FreeCanvasManager();
}

}  // namespace
}  // namespace ui
