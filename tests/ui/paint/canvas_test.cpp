// The canvas on memory contexts: what it selects and when, where the pen goes, and
// the pixels its operations leave.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "PaintTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/MemoryCanvas.h"
#include "ui/paint/XBrush.h"
#include "ui/paint/XCanvas.h"
#include "ui/paint/XCanvasManager.h"
#include "ui/paint/XFont.h"
#include "ui/paint/XPen.h"

namespace ui {
namespace {

using os::COLORREF;
using os::test::MemoryCanvas;
using test::Alive;

// Drives XCanvas on memory contexts and checks three things: the State bits each request leaves,
// where the pen position goes, and which pixels each operation changes. Each fixture test gets a
// 60 by 40 surface filled with the sentinel colour, so any pixel still holding it was never drawn.
// Colours are COLORREF values, which keep red in the low byte, so kRed is 0x0000FF and kBlue is
// 0xFF0000. The default font height is forced to 18 for the fixture's lifetime and restored by a
// guard. The pixels are then checked either one at a time or as a text picture of '#' and '.'
// rows.
constexpr COLORREF kSentinel = 0x123456;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kYellow = 0x00FFFF;

// A canvas on a 60 x 40 memory context filled with the sentinel colour, with the
// 18-pixel default font the program uses. The context is the test's, so the canvas
// holds it as borrowed.
class CanvasTest : public ::testing::Test {
protected:
    // The guard member is built before this body runs, so it saves DefaultFont before the height
    // changes. The height is set before the canvas is made, because a font takes DefaultFont's
    // values when it is constructed. Borrowed is set before attaching, so the canvas never deletes
    // the test's context.
    CanvasTest() {
        DefaultFont.FontHeight = 18;
        canvas = std::make_unique<XCanvas>();
        canvas->Borrowed = true;
        canvas->SetDeviceContext(surface.Dc());
    }
    // The canvas is released before the manager it depends on is freed. The surface goes after
    // this, and the guard then restores the default font.
    ~CanvasTest() override {
        canvas.reset();
        FreeCanvasManager();
    }

    os::RECT R(int l, int t, int r, int b) const { return os::RECT{l, t, r, b}; }

    test::DefaultFontGuard fontGuard;
    MemoryCanvas surface{60, 40, kSentinel};
    std::unique_ptr<XCanvas> canvas;
};

// Attaching a context sets only HandleValid; detaching clears every bit.
TEST_F(CanvasTest, AttachingSetsHandleValidOnly) {
    EXPECT_EQ(canvas->State, HandleValid);
    canvas->SetDeviceContext(os::Hdc{});
    EXPECT_EQ(canvas->State, 0);
    EXPECT_FALSE(canvas->DeviceContext);
}

// Each row names the state asked for and the state expected. With the brush selected, a solid
// brush sets OPAQUE with the brush colour 0xC0C0C0 as background. Clear and hatched brushes set
// TRANSPARENT with 0x3F3F3F, which is 0xC0C0C0 with every bit inverted. Dashed and dotted pens
// also require the brush, while solid and clear pens do not.
TEST_F(CanvasTest, RequireStateSelectsWhatIsAskedAndSetsTheContext) {
    struct Row {
        const char* name;
        std::uint8_t penStyle;
        std::uint8_t brushStyle;
        std::uint8_t required;
        std::uint8_t state;
        int bkMode;  // 0: the brush is not selected, background left alone
        COLORREF bkColor;
    };
    const Row rows[] = {
        {"solid brush", PenSolid, BrushSolid, BrushValid, HandleValid | BrushValid, os::OPAQUE, 0xC0C0C0},
        {"clear brush", PenSolid, BrushClear, BrushValid, HandleValid | BrushValid, os::TRANSPARENT, 0x3F3F3F},
        {"hatched brush", PenSolid, BrushCross, BrushValid, HandleValid | BrushValid, os::TRANSPARENT, 0x3F3F3F},
        {"solid pen", PenSolid, BrushSolid, PenValid, HandleValid | PenValid, 0, 0},
        {"clear pen", PenClear, BrushSolid, PenValid, HandleValid | PenValid, 0, 0},
        {"dashed pen brings the brush", PenDash, BrushSolid, PenValid, HandleValid | PenValid | BrushValid, os::OPAQUE,
         0xC0C0C0},
        {"dotted pen brings the brush", PenDashDotDot, BrushClear, PenValid, HandleValid | PenValid | BrushValid,
         os::TRANSPARENT, 0x3F3F3F},
        {"font", PenSolid, BrushSolid, FontValid, HandleValid | FontValid, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryCanvas target(4, 4);
        XCanvas c;
        c.Borrowed = true;
        c.Pen->PenStyle = row.penStyle;
        c.Brush->BrushStyle = row.brushStyle;
        c.Font->Color = 0x80000009;  // caption text: white
        c.SetDeviceContext(target.Dc());
        // Start from the other mode than the expected one, so that setting it shows.
        const int startMode = row.bkMode == os::OPAQUE ? os::TRANSPARENT : os::OPAQUE;
        os::SetBkMode(target.Dc(), startMode);
        os::SetBkColor(target.Dc(), kSentinel);
        c.RequireState(row.required);
        EXPECT_EQ(c.State, row.state);
        // When the brush is not selected, the mode stays at startMode and the colour stays at the
        // sentinel.
        EXPECT_EQ(os::GetBkMode(target.Dc()), row.bkMode != 0 ? row.bkMode : startMode);
        EXPECT_EQ(os::GetBkColor(target.Dc()), row.bkMode != 0 ? row.bkColor : kSentinel);
        // Selecting the font also sets the text colour to the font's colour resolved to RGB.
        if ((row.state & FontValid) != 0) {
            EXPECT_EQ(os::GetTextColor(target.Dc()), 0xFFFFFFu);
        }
    }
}

// The pen position recorded when the context is dropped is (7, 9). Moves, text, lines and fills on
// the detached canvas leave it there, leave State at 0, create no font and draw nothing.
TEST_F(CanvasTest, DetachedCanvasSelectsAndDrawsNothing) {
    canvas->MovePenTo(7, 9);
    canvas->SetDeviceContext(os::Hdc{});
    canvas->RequireState(HandleValid | PenValid | BrushValid | FontValid);
    EXPECT_EQ(canvas->State, 0);
    EXPECT_FALSE(canvas->Font->ObjectHandle);
    canvas->MovePenTo(1, 1);
    canvas->WriteText(3, 3, "Ap");
    canvas->DrawLineTo(20, 20);
    canvas->FillRectangle(Rect{0, 0, 10, 10});
    EXPECT_EQ(canvas->State, 0);
    EXPECT_EQ(canvas->GetPenPosition(), (Point{7, 9}));
    EXPECT_TRUE(surface.Check(R(0, 0, 60, 40), kSentinel)) << surface.Check(R(0, 0, 60, 40), kSentinel).Describe();
}

// Every pen mode drawn over one destination: the pen 0xCC and the destination 0xAA
// in every channel meet each of the four bit pairs, so each mode gives its own result.
TEST_F(CanvasTest, PenModesPickTheirRasterOperation) {
    // 0xCC is 11001100 and 0xAA is 10101010, so the four bit columns pair pen and destination as
    // 11, 10, 01 and 00, and each of the 16 truth tables gives a distinct byte. For example, mode
    // 14 gives P ^ D = 0x666666. The lambdas follow the mode numbers in order, and the results are
    // masked to 24 bits because ~ also sets the top byte.
    constexpr COLORREF P = 0xCCCCCC, D = 0xAAAAAA;
    const std::function<COLORREF()> modes[16] = {
        [] { return 0x000000u; },  [] { return 0xFFFFFFu; },    [] { return D; },        [] { return ~D; },
        [] { return P; },          [] { return ~P; },           [] { return P | ~D; },   [] { return P & ~D; },
        [] { return ~P | D; },     [] { return ~P & D; },       [] { return P | D; },    [] { return ~(P | D); },
        [] { return P & D; },      [] { return ~(P & D); },     [] { return P ^ D; },    [] { return ~(P ^ D); },
    };
    canvas->Pen->SetColor(P);
    for (std::uint8_t mode = 0; mode < 16; ++mode) {
        SCOPED_TRACE(static_cast<int>(mode));
        surface.Fill(D);
        canvas->Pen->SetPenMode(mode);
        canvas->MovePenTo(0, 5);
        canvas->DrawLineTo(10, 5);
        // Pixel 3 lies on the line; pixel 10 is the end point and must keep the destination
        // colour.
        EXPECT_EQ(surface.At(3, 5), modes[mode]() & 0xFFFFFF);
        EXPECT_EQ(surface.At(10, 5), D);  // the end point is not drawn
    }
}

// A colour change must take the selected objects out of the context so the old brush can be
// deleted. The second fill then creates a new brush. Fill rectangles exclude their right edge, so
// pixel 20 keeps the sentinel.
TEST_F(CanvasTest, ABrushChangeBetweenFillsTakesEffect) {
    canvas->Brush->SetColor(kRed);
    canvas->FillRectangle(Rect{0, 0, 10, 10});
    const os::Hgdi red = canvas->Brush->ObjectHandle;
    ASSERT_TRUE(red);
    canvas->Brush->SetColor(kBlue);
    // The change took the objects out of the context, so the old brush could go.
    EXPECT_EQ(canvas->State, HandleValid);
    EXPECT_FALSE(Alive(red));
    canvas->FillRectangle(Rect{10, 0, 20, 10});
    EXPECT_TRUE(surface.Check(R(0, 0, 10, 10), kRed)) << surface.Check(R(0, 0, 10, 10), kRed).Describe();
    EXPECT_TRUE(surface.Check(R(10, 0, 20, 10), kBlue)) << surface.Check(R(10, 0, 20, 10), kBlue).Describe();
    EXPECT_EQ(surface.At(20, 0), kSentinel);
}

// With a clear brush the frame is still drawn in the brush colour. No brush object is created, and
// the font selected beforehand stays as it was. The picture spans one pixel around the rectangle,
// with rows separated by '/', and the frame covers x from 2 to 7 and y from 2 to 5.
TEST_F(CanvasTest, FrameRectangleUsesTheBrushColourAndSelectsNothing) {
    canvas->Brush->SetBrushStyle(BrushClear);
    canvas->Brush->SetColor(kGreen);
    canvas->RequireState(FontValid);
    const std::uint8_t state = canvas->State;
    const os::Hgdi font = canvas->Font->ObjectHandle;
    canvas->FrameRectangle(Rect{2, 2, 8, 6});
    EXPECT_EQ(canvas->State, state);
    EXPECT_EQ(canvas->Font->ObjectHandle, font);
    EXPECT_FALSE(canvas->Brush->ObjectHandle);
    EXPECT_EQ(os::test::Picture(surface.Pixels(), R(1, 1, 9, 7), kGreen),
              "......../.######./.#....#./.#....#./.######./........");
}

// The text starts at x = 2, left of the box's left edge at 5, and at y = 0, above its top at 2.
// Any pixel outside the box must keep the sentinel. A solid brush must fill the whole box, whereas
// a clear brush leaves some of the background showing.
TEST_F(CanvasTest, WriteTextInRectClipsAndFillsOnlyWithASolidBrush) {
    const Rect box{5, 2, 40, 16};
    for (const std::uint8_t style : {BrushSolid, BrushClear}) {
        SCOPED_TRACE(style == BrushSolid ? "solid" : "clear");
        surface.Fill(kSentinel);
        canvas->Brush->SetBrushStyle(style);
        canvas->Brush->SetColor(kYellow);
        // Starts left of the box and is taller than it: both edges clip.
        canvas->WriteTextInRect(box, 2, 0, "WWWW");
        // Pixels inside the box are counted as untouched, as brush fill, or as anything else,
        // which is taken to be text ink.
        int sentinel = 0, fill = 0, ink = 0;
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                const COLORREF c = surface.At(x, y);
                if (!PointInRect(Point{x, y}, box)) {
                    ASSERT_EQ(c, kSentinel) << x << "," << y;
                    continue;
                }
                (c == kSentinel ? sentinel : c == kYellow ? fill : ink)++;
            }
        }
        EXPECT_GT(ink, 0);
        if (style == BrushSolid) {
            EXPECT_EQ(sentinel, 0);
            EXPECT_GT(fill, 0);
        } else {
            EXPECT_GT(sentinel, 0);
            EXPECT_EQ(fill, 0);
        }
    }
}

// With the 18-pixel font, "Ap" measures 20, so writing at (2, 2) leaves the pen at x = 2 + 20 = 22
// on the same row. The line below is drawn by the default one-pixel black pen, and its end row 30
// is left undrawn.
TEST_F(CanvasTest, WriteTextLeavesThePenAfterTheText) {
    const std::int32_t width = canvas->TextWidth("Ap");
    ASSERT_EQ(width, 20);
    canvas->WriteText(2, 2, "Ap");
    EXPECT_EQ(canvas->GetPenPosition(), (Point{22, 2}));
    // A line from there runs down past the text cell (rows 2..19).
    canvas->DrawLineTo(22, 30);
    EXPECT_EQ(canvas->GetPenPosition(), (Point{22, 30}));
    for (int y = 20; y < 30; ++y) {
        EXPECT_EQ(surface.At(22, y), 0x000000u) << y;
        EXPECT_EQ(surface.At(21, y), kSentinel) << y;
        EXPECT_EQ(surface.At(23, y), kSentinel) << y;
    }
}

// Detaching saves the pen position, and attaching another context moves that context's pen to the
// saved point. The line from y = 20 to y = 25 therefore fills rows 20 to 24 of the other surface,
// and the fixture's surface stays untouched.
TEST_F(CanvasTest, PenPositionCarriesOverToTheNextContext) {
    MemoryCanvas other(60, 40, kSentinel);
    canvas->MovePenTo(10, 20);
    canvas->SetDeviceContext(os::Hdc{});
    EXPECT_EQ(canvas->GetPenPosition(), (Point{10, 20}));
    canvas->SetDeviceContext(other.Dc());
    os::POINT p;
    ASSERT_TRUE(os::GetCurrentPositionEx(other.Dc(), &p));
    EXPECT_EQ(p, (os::POINT{10, 20}));
    canvas->DrawLineTo(10, 25);
    EXPECT_EQ(os::test::Picture(other.Pixels(), R(9, 19, 12, 26), 0x000000), ".../.#./.#./.#./.#./.#./...");
    EXPECT_TRUE(surface.Check(R(0, 0, 60, 40), kSentinel));
    canvas->SetDeviceContext(os::Hdc{});  // `other` goes before the fixture's canvas
}

// The rows check that measuring returns the width and the font's full 18-pixel height, even for
// empty text. Measuring also leaves no context attached and no state bits set.
TEST_F(CanvasTest, TextExtentOnADetachedCanvasLeavesItDetached) {
    struct Row {
        std::string text;
        Size extent;
    };
    const Row rows[] = {{"Ap", {20, 18}}, {"Browse", {54, 18}}, {"", {0, 18}}};
    XCanvas detached;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(detached.TextExtent(row.text), row.extent);
        EXPECT_EQ(detached.TextWidth(row.text), row.extent.Width);
        EXPECT_EQ(detached.TextHeight(row.text), row.extent.Height);
        EXPECT_FALSE(detached.DeviceContext);
        EXPECT_EQ(detached.State, 0);
    }
    // A paint may leave Borrowed set on a detached canvas; measuring keeps it.
    detached.Borrowed = true;
    EXPECT_EQ(detached.TextExtent("Ap"), (Size{20, 18}));
    EXPECT_TRUE(detached.Borrowed);
    EXPECT_FALSE(detached.DeviceContext);
}

// On an attached canvas, measuring keeps the same context and selects the font and nothing else.
TEST_F(CanvasTest, TextExtentOnAnAttachedCanvasUsesItsContext) {
    EXPECT_EQ(canvas->TextExtent("Ap"), (Size{20, 18}));
    EXPECT_EQ(canvas->DeviceContext, surface.Dc());
    EXPECT_EQ(canvas->State, HandleValid | FontValid);
}

// Deleting a canvas takes its objects out of the context (or they could not be
// deleted) and deletes the context unless it is borrowed.
TEST(Canvas, DestructionReleasesItsObjectsAndOnlyItsOwnContext) {
    // The dotted pen makes the line require both the pen and the brush, and the text creates the
    // font, so all three objects exist. DeleteDC can then succeed only if the canvas left the
    // context alone, which is the borrowed case.
    for (const bool borrowed : {false, true}) {
        SCOPED_TRACE(borrowed ? "borrowed" : "own");
        const os::Hdc dc = os::CreateCompatibleDC(os::Hdc{});
        os::Hgdi pen, brush, font;
        {
            XCanvas c;
            c.SetDeviceContext(dc);
            c.Borrowed = borrowed;
            c.Pen->SetPenStyle(PenDot);
            c.DrawLineTo(1, 1);
            c.WriteText(0, 0, "x");
            pen = c.Pen->ObjectHandle;
            brush = c.Brush->ObjectHandle;
            font = c.Font->ObjectHandle;
            ASSERT_TRUE(pen && brush && font);
        }
        EXPECT_FALSE(Alive(pen));
        EXPECT_FALSE(Alive(brush));
        EXPECT_FALSE(Alive(font));
        EXPECT_EQ(os::DeleteDC(dc), borrowed);
    }
    FreeCanvasManager();
}

}  // namespace
}  // namespace ui
