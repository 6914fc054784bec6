// Painting a form front to back: pixels of overlapping, nested, oversized and hidden
// controls, repainting only what was invalidated, and what the paint never does.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"
#include "tests/ui/core/UiFixture.h"
#include "ui/core/HandlerChain.h"

namespace ui::test {
namespace {

// Colours are 0x00BBGGRR. Magenta is used by no control and not by the face, so it shows any pixel
// left unpainted.
constexpr ColorValue kRed = 0x000000FF;
constexpr ColorValue kGreen = 0x0000FF00;
constexpr ColorValue kBlue = 0x00FF0000;
constexpr ColorValue kSentinel = 0x00FF00FF;
constexpr std::uint32_t kFace = 0x00C0C0C0;

int paintsSeen = 0;
int paintBegins = 0;
// Counts WM_PAINT messages that reach the handler chain; the expected count is 0.
void SeesPaint(XWindow*, os::WindowMessage& m, os::Lresult&, bool&) {
    if (m.Msg == os::WM_PAINT) ++paintsSeen;
}
struct BeginCounter {
    void Begin(XWindow*, os::Hdc) { ++paintBegins; }
};

class PaintTest : public UiTest {
protected:
    PaintTest() {
        form_ = MakeForm();
        a_ = MakeControl(form_, MakeRect(10, 10, 110, 60), kRed);
        // Overlaps a_ in the form area 60..110 by 30..60.
        b_ = MakeControl(form_, MakeRect(60, 30, 160, 90), kGreen);  // added later: in front
        StartRunning();
        os::testing::RunUntilIdle();
    }
    // Paints the whole client area directly, bypassing the controls, so any pixel a later paint
    // does not reach stays magenta.
    void FillSentinel() {
        os::Hdc dc = os::GetDC(form_->Handle);
        os::Hgdi brush = os::CreateSolidBrush(kSentinel);
        const os::RECT all{0, 0, 400, 200};
        os::FillRect(dc, &all, brush);
        os::DeleteObject(brush);
        os::ReleaseDC(form_->Handle, dc);
    }
    TestForm* form_;
    TestControl* a_;
    TestControl* b_;
};

TEST_F(PaintTest, LaterControlsCoverEarlierOnesAndTheFormFillsTheRest) {
    EXPECT_EQ(Pixel(form_, 20, 20), kRed);
    EXPECT_EQ(Pixel(form_, 80, 40), kGreen);
    EXPECT_EQ(Pixel(form_, 150, 80), kGreen);
    // 109,59 is inside both controls, so the later b_ wins. 160,89 shows the right and bottom
    // edges of a rectangle are exclusive.
    EXPECT_EQ(Pixel(form_, 109, 59), kGreen);
    EXPECT_EQ(Pixel(form_, 9, 9), kFace);
    EXPECT_EQ(Pixel(form_, 300, 150), kFace);
    EXPECT_EQ(Pixel(form_, 160, 89), kFace) << "right and bottom edges are outside";
}

// Only a_'s rectangle, 10..110 by 10..60, is repainted. 150,80 lies in b_ but outside it, so it
// keeps the sentinel.
TEST_F(PaintTest, OnlyTheInvalidatedAreaIsRepainted) {
    FillSentinel();
    a_->Invalidate();
    os::testing::RunUntilIdle();
    EXPECT_EQ(Pixel(form_, 20, 20), kRed);
    EXPECT_EQ(Pixel(form_, 80, 40), kGreen) << "the overlapping control keeps its place in front";
    EXPECT_EQ(Pixel(form_, 150, 80), kSentinel) << "outside the invalidated rectangle";
    EXPECT_EQ(Pixel(form_, 300, 150), kSentinel);
}

TEST_F(PaintTest, HidingAControlRepaintsWhatWasBehindIt) {
    b_->SetVisible(false);
    os::testing::RunUntilIdle();
    EXPECT_EQ(Pixel(form_, 80, 40), kRed);
    EXPECT_EQ(Pixel(form_, 150, 80), kFace);
}

// The 60x60 box ends at 260,160. Its 100x100 child is cut there, so 259,159 is red and points
// beyond it are face.
TEST_F(PaintTest, ChildrenAreCutToTheirOwnersClientSize) {
    TestControl* box = MakeControl(form_, MakeRect(200, 100, 260, 160), kBlue);
    MakeControl(box, MakeRect(0, 0, 100, 100), kRed);
    os::testing::RunUntilIdle();
    EXPECT_EQ(Pixel(form_, 259, 159), kRed);
    EXPECT_EQ(Pixel(form_, 262, 150), kFace);
    EXPECT_EQ(Pixel(form_, 250, 165), kFace);
}

// A WM_PAINT with nothing invalid must not start a paint. One invalidation starts exactly one
// paint, and handlers never see WM_PAINT. WM_ERASEBKGND answers 1, and no paint region or context
// is held afterwards.
TEST_F(PaintTest, AnEmptyUpdateRegionValidatesWithoutPaintingAndHandlersNeverSeePaints) {
    BeginCounter counter;
    PaintBeginHook = PaintEvent::Bind<&BeginCounter::Begin>(&counter);
    InstallHandler(Applet, MessageHandler::Free<&SeesPaint>());
    paintsSeen = 0;
    paintBegins = 0;
    os::SendMessage(form_->Handle, os::WM_PAINT, 0, 0);
    EXPECT_EQ(paintBegins, 0);
    a_->Invalidate();
    os::testing::RunUntilIdle();
    EXPECT_EQ(paintBegins, 1);
    EXPECT_EQ(paintsSeen, 0);
    EXPECT_EQ(os::SendMessage(form_->Handle, os::WM_ERASEBKGND, 0, 0), 1);
    EXPECT_FALSE(form_->PaintRegion);
    EXPECT_FALSE(form_->PaintContext);
}

// Outside a paint there is no paint region. ExcludeRect clips the given context, so the fill skips
// 20,20, which stays red, but reaches 20,150.
TEST_F(PaintTest, ClipOperationsOutsideAPaintActOnTheGivenContext) {
    EXPECT_FALSE(form_->GetPaintRegion());
    EXPECT_FALSE(a_->GetPaintRegion());
    os::Hdc dc = os::GetDC(form_->Handle);
    a_->ExcludeRect(dc, MakeRect(0, 0, 400, 100));
    os::Hgdi brush = os::CreateSolidBrush(kSentinel);
    const os::RECT all{0, 0, 400, 200};
    os::FillRect(dc, &all, brush);
    os::DeleteObject(brush);
    os::ReleaseDC(form_->Handle, dc);
    EXPECT_EQ(Pixel(form_, 20, 20), kRed);
    EXPECT_EQ(Pixel(form_, 20, 150), kSentinel);
}

}  // namespace
}  // namespace ui::test
