// The visual base and windowless controls without a running loop: bounds, built-in
// parts, colours, coordinates, hit testing, showing, alignment placement.
#include <gtest/gtest.h>

#include "tests/ui/core/UiFixture.h"

namespace ui::test {
namespace {

// A composite with one built-in part, counting its arrangements.
class Composite : public XControl {
public:
    // Arranges counts the calls of ArrangeInternals. Part is the single built-in part, made in
    // Create.
    int Arranges = 0;
    TestControl* Part = nullptr;
    void Create(XClass* owner) override {
        XControl::Create(owner);
        // Children created between BeginInternals and EndInternals become built-in parts, not user
        // children.
        BeginInternals();
        Part = New<TestControl>(this);
        Part->SetBounds(MakeRect(1, 1, 5, 5));
        EndInternals();
    }
    bool CanFocus() override { return false; }
    void ArrangeInternals() override { ++Arranges; }
    // A one-pixel frame: user children lie inside it.
    Rect GetClientRect() override { return MakeRect(1, 1, Width() - 1, Height() - 1); }
};

// A plain tree object that is neither visual nor form.
class PlainOwner : public XClass {};

using VisualTest = UiTest;

// The first bounds change the size of the new composite, so it arranges once. Equal bounds, and a
// move to 10,10 that keeps the size at 50 by 20, arrange nothing. Widening to 60 arranges again.
TEST_F(VisualTest, SetBoundsArrangesInternalsOnlyOnResize) {
    TestForm* form = MakeForm();
    auto* c = New<Composite>(form);
    c->SetBounds(MakeRect(0, 0, 50, 20));
    EXPECT_EQ(c->Arranges, 1);
    c->SetBounds(MakeRect(0, 0, 50, 20));
    EXPECT_EQ(c->Arranges, 1) << "equal bounds do nothing";
    c->SetBounds(MakeRect(10, 10, 60, 30));
    EXPECT_EQ(c->Arranges, 1) << "a pure move arranges nothing";
    c->SetBounds(MakeRect(10, 10, 70, 30));
    EXPECT_EQ(c->Arranges, 2);
    TestControl* plain = MakeControl(form, MakeRect(0, 0, 10, 10));
    plain->SetBounds(MakeRect(0, 0, 20, 20));  // no parts: no arrangement to call
    EXPECT_EQ(plain->InternalCount, 0);
}

// Setting the composite's colour reaches Part but not the user child, which keeps its own colour.
// A child created afterwards starts in the new colour. Under an owner that is not visual, a
// control falls back to ColorButtonFace.
TEST_F(VisualTest, ColoursComeFromTheOwnerAndReachOnlyBuiltInParts) {
    TestForm* form = MakeForm();
    EXPECT_EQ(form->Color, ColorButtonFace);
    auto* c = New<Composite>(form);
    EXPECT_EQ(c->Color, ColorButtonFace);
    TestControl* user = MakeControl(c, MakeRect(2, 2, 8, 8), 0x00123456);
    c->SetColor(0x00FF0000);
    EXPECT_EQ(c->Part->Color, 0x00FF0000u);
    EXPECT_EQ(user->Color, 0x00123456u);
    TestControl* later = New<TestControl>(c);
    EXPECT_EQ(later->Color, 0x00FF0000u) << "a new control starts in its owner's colour";
    auto* orphan = New<PlainOwner>(nullptr);
    TestControl* onPlain = New<TestControl>(orphan);
    EXPECT_EQ(onPlain->Color, ColorButtonFace);
    orphan->Free();
}

// The user child lands at the composite's 10,20 plus the one-pixel frame plus its own 5,6, giving
// 16,27 to 26,37. Part, at 1,1 to 5,5, only adds the composite's origin: 11,21 to 15,25. The form
// sits at 0,0 with its 400 by 200 size.
TEST_F(VisualTest, RectInWindowAddsOwnersAndClientOffsets) {
    TestForm* form = MakeForm();
    auto* c = New<Composite>(form);
    c->SetBounds(MakeRect(10, 20, 110, 70));
    TestControl* user = MakeControl(c, MakeRect(5, 6, 15, 16));
    EXPECT_EQ(user->GetRectInWindow(), MakeRect(10 + 1 + 5, 20 + 1 + 6, 10 + 1 + 15, 20 + 1 + 16));
    EXPECT_EQ(c->Part->GetRectInWindow(), MakeRect(11, 21, 15, 25)) << "built-in parts skip the client offset";
    EXPECT_EQ(form->GetRectInWindow(), MakeRect(0, 0, 400, 200));
}

// above is added last and covers 30,30. When the last argument is true, disabled children are
// skipped, so the disabled above is still found with false, and below is found with true. Hidden
// children are never found: at 60,60 only the hidden above lies. below spans 0 to 50, so x 50
// falls outside it.
TEST_F(VisualTest, ChildAtFindsTheLastAddedVisibleEnabledUserChild) {
    TestForm* form = MakeForm();
    TestControl* below = MakeControl(form, MakeRect(0, 0, 50, 50));
    TestControl* above = MakeControl(form, MakeRect(20, 20, 70, 70));
    EXPECT_EQ(form->ChildAt(30, 30, false), above);
    above->SetEnabled(false);
    EXPECT_EQ(form->ChildAt(30, 30, false), above);
    EXPECT_EQ(form->ChildAt(30, 30, true), below);
    above->SetVisible(false);
    EXPECT_EQ(form->ChildAt(60, 60, false), nullptr);
    EXPECT_EQ(form->ChildAt(50, 10, false), nullptr) << "the right edge is outside";
    auto* c = New<Composite>(form);
    c->SetBounds(MakeRect(100, 100, 150, 150));
    EXPECT_EQ(c->ChildAt(2, 2, false), nullptr) << "built-in parts are never found";
}

// IsShowing needs a nonzero size and every owner visible up to the form, but not the form itself.
TEST_F(VisualTest, ShowingNeedsSizeAndVisibleOwnersUpToTheForm) {
    TestForm* form = MakeForm();
    auto* panel = New<Composite>(form);
    panel->SetBounds(MakeRect(0, 0, 100, 100));
    TestControl* inner = MakeControl(panel, MakeRect(0, 0, 10, 10));
    EXPECT_TRUE(inner->IsShowing());
    panel->SetVisible(false);
    EXPECT_FALSE(inner->IsShowing());
    panel->SetVisible(true);
    inner->SetBounds(MakeRect(0, 0, 0, 10));
    EXPECT_FALSE(inner->IsShowing()) << "zero width";
    form->SetVisible(false);
    panel->SetBounds(MakeRect(0, 0, 100, 100));
    EXPECT_TRUE(panel->IsShowing()) << "the form's own visibility does not count";
}

// On the 400 by 200 form, each side alignment keeps the size across its own axis and stretches
// along the other. Left keeps width 30 at x 0, top keeps height 20, right puts width 30 at 370 to
// 400, bottom puts height 20 at 180 to 200, and client takes the whole area.
TEST_F(VisualTest, AlignPlacesAgainstTheFreeArea) {
    TestForm* form = MakeForm();
    struct Case {
        std::uint8_t align;
        Rect start;
        Rect expected;
    } cases[] = {
        {AlignLeft, MakeRect(50, 50, 80, 70), MakeRect(0, 0, 30, 200)},
        {AlignTop, MakeRect(50, 50, 80, 70), MakeRect(0, 0, 400, 20)},
        {AlignRight, MakeRect(50, 50, 80, 70), MakeRect(370, 0, 400, 200)},
        {AlignBottom, MakeRect(50, 50, 80, 70), MakeRect(0, 180, 400, 200)},
        {AlignClient, MakeRect(50, 50, 80, 70), MakeRect(0, 0, 400, 200)},
        // Wider than the free area: the left edge ends at 0, the right at the width.
        {AlignRight, MakeRect(0, 0, 500, 10), MakeRect(0, 0, 500, 200)},
    };
    for (const Case& c : cases) {
        TestControl* control = MakeControl(form, c.start);
        control->SetAlign(c.align);
        EXPECT_EQ(control->GetBounds(), c.expected) << "align " << int(c.align);
        EXPECT_EQ(control->Align, c.align);
        // Freed so that the next case starts from an empty free area.
        control->Free();
    }
    auto* orphan = New<PlainOwner>(nullptr);
    TestControl* loose = New<TestControl>(orphan);
    loose->SetAlign(AlignClient);
    EXPECT_EQ(loose->Align, AlignNone) << "an owner that is neither form nor control places nothing";
    orphan->Free();
}

TEST_F(VisualTest, WindowClientRectBeforeItsNativeWindow) {
    // Before CreateHandle, the client rect still comes from the bounds: 400 by 300 gives 394 by
    // 284.
    auto* form = New<TestForm>(Applet);
    form->SetBounds(MakeRect(0, 0, 400, 300));
    EXPECT_EQ(form->GetClientRect(), MakeRect(0, 0, 394, 284));
    EXPECT_EQ(form->Color, ColorButtonFace);
}

}  // namespace
}  // namespace ui::test
