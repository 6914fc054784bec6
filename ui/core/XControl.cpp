/*
 * Gives every windowless control its shared behaviour by walking the ownership tree upward.
 * FindForm finds the hosting form, IsShowing checks visibility up to it, and focus, capture and
 * repaint requests all go through that form. Mouse events enter at a control and are passed down
 * through ControlAt and ChildPoint to the deepest enabled, visible child under the point. Focus
 * numbers are handed out in Create and given back to a container in Destroy. Any loss of showing
 * or enabled state calls LetGoOfForm, so the form drops focus and capture. Layout and tag storage
 * defer to hooks when they are set.
 */
#include "ui/core/XControl.h"

#include "platform/window/Window.h"
#include "ui/core/XApplet.h"
#include "ui/core/XForm.h"

namespace ui {

// Order matters. SetDefaultSize runs after the base Create has joined the owner, so the override
// answers for the real class. With XVisual's GetVisible, SetVisible(true) finds Visible already
// true and returns at once. TakeTabNumber needs the owner chain to reach the form.
void XControl::Create(XClass* owner) {
    XVisual::Create(owner);
    SetDefaultSize();
    SetVisible(true);
    TakeTabNumber();
}

// Numbers come from the form's TabCounter, so the first focusable control of a fresh form gets 1
// and the next gets 2. Controls that cannot focus, or that are not yet under a form, keep 0.
void XControl::TakeTabNumber() {
    if (!CanFocus()) return;
    XForm* form = FindForm();
    if (form == nullptr) return;
    // A focusable control inside a focusable container takes the container's place
    // in the focus order.
    for (XClass* o = Owner; o != nullptr; o = o->Owner) {
        auto* control = dynamic_cast<XControl*>(o);
        // The walk stops at the first owner that is not a control, such as the form itself.
        if (control == nullptr) break;
        // Example: a focusable panel holding number 3 gets a focusable child. The child takes 3
        // and the panel drops to 0, so only one of them is a focus stop.
        if (control->TabNumber != 0) {
            TabNumber = control->TabNumber;
            control->TabNumber = 0;
            return;
        }
    }
    TabNumber = ++form->TabCounter;
}

void XControl::Destroy() {
    // The hook is told first, while the control is still whole.
    if (ControlDestroyedHook) ControlDestroyedHook(this);
    // Read before anything is torn down, since the form's focus is cleared below.
    const bool wasFocused = IsFocused();
    auto* container = dynamic_cast<XControl*>(Owner);
    // Only a focus stop inside a focusable container matters. The container gets its number back,
    // undoing TakeTabNumber's handover, when no other focusable user child is left.
    if (container != nullptr && CanFocus() && TabNumber > 0 && container->CanFocus()) {
        bool siblingCanFocus = false;
        for (std::int32_t i = 0; i < container->UserChildCount(); ++i) {
            auto* sibling = dynamic_cast<XControl*>(container->UserChild(i));
            if (sibling != nullptr && sibling != this && sibling->CanFocus()) siblingCanFocus = true;
        }
        // With another focusable sibling, the container stays out of the focus order and is not
        // given the focus afterwards.
        if (siblingCanFocus) container = nullptr;
        else container->TabNumber = TabNumber;  // the number goes back to the container
    }
    // When the control was showing, hiding it already runs LetGoOfForm through SetVisible. The
    // explicit call after it also covers a control that was not showing.
    SetVisible(false);
    if (XForm* form = FindForm()) LetGoOfForm(form);
    XVisual::Destroy();
    // The container, which has just taken back the number, takes the focus the freed control had.
    if (wasFocused && container != nullptr) container->SetFocused(true);
}

// A control that can no longer take input (freed, hidden, disabled) must not keep
// the form's focus or capture, neither for itself nor for a control inside it:
// otherwise keys and clicks would still be routed to it.
void XControl::LetGoOfForm(XForm* form) {
    if (form->FocusedControl != nullptr && Contains(form->FocusedControl)) {
        // This calls the focused control's SetFocused(false), whose MoveFocus returns at once
        // because ChangingFocus is set, so the focus is simply cleared.
        form->SetFocusedControl(nullptr);
        // SetFocusedControl returns without change while the applet terminates or another focus
        // change is under way; in that case the field is cleared directly.
        if (form->FocusedControl != nullptr && Contains(form->FocusedControl)) form->FocusedControl = nullptr;
    }
    if (form->CaptureControl != nullptr && Contains(form->CaptureControl)) {
        form->CaptureControl = nullptr;
        // The native capture belongs to the form's window, so it is released only when that window
        // still holds it.
        if (form->NativeExists() && os::GetCapture() == form->Handle) os::ReleaseCapture();
    }
}

bool XControl::Contains(XControl* other) {
    // Walks from other up through its owners, so a control contains itself and a null other gives
    // false.
    for (XClass* o = other; o != nullptr; o = o->Owner) {
        if (o == this) return true;
    }
    return false;
}

// ---- Virtual operations ---------------------------------------------------------------

bool XControl::GetEnabled() {
    if (!Enabled) return false;
    auto* owner = dynamic_cast<XVisual*>(Owner);
    // The answer is false if any visual owner up the chain answers false. The recursion stops at
    // an owner that is not a visual.
    return owner == nullptr || owner->GetEnabled();
}

void XControl::SetEnabled(bool enabled) {
    // The own flag is stored even when the answer does not change (a control
    // disabled inside a disabled container stays disabled when the container is
    // enabled again).
    const bool was = GetEnabled();
    Enabled = enabled;
    // Nothing more is done when the effective state did not change.
    if (GetEnabled() == was) return;
    XForm* form = FindForm();
    if (form == nullptr) return;
    if (GetEnabled()) {
        // A control that becomes usable takes the focus only when no control holds it;
        // SetFocusedControl still rejects it if it is hidden or cannot focus.
        if (form->FocusedControl == nullptr) form->SetFocusedControl(this);
        return;
    }
    // When the control becomes unusable, the focus moves on first, and anything still held inside
    // it is then dropped.
    if (form->FocusedControl != nullptr && Contains(form->FocusedControl)) form->MoveFocus(FocusNext);
    LetGoOfForm(form);
}

void XControl::SetVisible(bool visible) {
    if (visible == GetVisible()) return;
    const bool wasShowing = IsShowing();
    Visible = visible;
    const bool showing = IsShowing();
    XForm* form = FindForm();
    // The form repaints, and drops focus and capture, only when the control really starts or stops
    // showing. A hidden owner makes the change invisible, so it triggers neither.
    if (form == nullptr || wasShowing == showing) return;
    if (!showing) LetGoOfForm(form);
    form->Invalidate();
}

void XControl::SetBounds(const Rect& r) {
    // Ignored once termination is requested.
    if (AppletTerminating) return;
    const Rect old = GetBounds();
    if (!EqualRect(r, old)) {
        const bool showing = IsShowing();
        // Both the old and the new rectangle are invalidated, so the area left behind is repainted
        // too.
        if (showing) Invalidate();
        XVisual::SetBounds(r);
        if (showing) Invalidate();
        if (EqualRect(GetBounds(), old)) return;
    }
    // An unchanged rectangle also reaches this point, so setting the same bounds again still asks
    // for a realign.
    XForm* form = FindForm();
    if (form == nullptr || !IsShowing()) return;
    // With AutoAlign set, the hook runs for the owner and then for this control.
    if (form->AutoAlign && RealignHook) {
        if (auto* owner = dynamic_cast<XVisual*>(Owner)) RealignHook(owner);
        RealignHook(this);
    }
}

void XControl::SetFocused(bool take) {
    if (!CanFocus()) return;
    XForm* form = FindForm();
    if (form == nullptr) return;
    if (take) {
        // The focus goes to the first focusable child, if there is one.
        for (std::int32_t i = 0; i < UserChildCount(); ++i) {
            auto* child = dynamic_cast<XControl*>(UserChild(i));
            if (child != nullptr && child->CanFocus()) {
                child->SetFocused(true);
                return;
            }
        }
        // A control with no focusable child takes the focus only if it is a focus stop. A
        // container that handed its number to a child is not.
        if (TabNumber != 0) form->SetFocusedControl(this);
        return;
    }
    if (form->FocusedControl == this) {
        // Giving up the focus moves it to the next stop. If the focus behaviour leaves it here,
        // the field is cleared directly.
        form->MoveFocus(FocusNext);
        if (form->FocusedControl == this) form->FocusedControl = nullptr;
    }
}

// ---- Painting and clipping --------------------------------------------------------------

os::Hrgn XControl::GetPaintRegion() {
    XForm* form = FindForm();
    // Null outside the form's PaintWindow, which makes PaintChild skip its region test.
    return form != nullptr ? form->PaintRegion : os::Hrgn{};
}

void XControl::ExcludeRect(os::Hdc dc, const Rect& r) {
    // While the form paints, clipping goes through the form, so every control shrinks the same
    // paint region.
    if (XForm* form = FindForm()) form->ExcludeRect(dc, r);
    else XVisual::ExcludeRect(dc, r);
}

void XControl::ExcludeRegion(os::Hdc dc, os::Hrgn region) {
    if (XForm* form = FindForm()) form->ExcludeRegion(dc, region);
    else XVisual::ExcludeRegion(dc, region);
}

void XControl::IncludeRegion(os::Hdc dc, os::Hrgn region) {
    if (XForm* form = FindForm()) form->IncludeRegion(dc, region);
    else XVisual::IncludeRegion(dc, region);
}

// Local coordinates covering the whole control: a control has no border area by default.
Rect XControl::GetClientRect() { return MakeRect(0, 0, Width(), Height()); }

void XControl::Invalidate() {
    // Nothing happens before Run starts its loop, or for a control that is not showing. Otherwise
    // only the control's rectangle in the form's window is marked, without erasing.
    if (!AppletRunning || !IsShowing()) return;
    XForm* form = FindForm();
    if (form == nullptr || !form->NativeExists()) return;
    const os::RECT r = ToRECT(GetRectInWindow());
    os::InvalidateRect(form->Handle, &r, false);
}

// ---- Control operations -----------------------------------------------------------------

void XControl::SetDefaultSize() {}

Point XControl::ChildPoint(std::int32_t x, std::int32_t y, XVisual* child) {
    // Example: with the client origin at (0,0) and a child at Left 10, Top 5, the point (15,8)
    // becomes (5,3) for the child.
    const Rect c = GetClientRect();
    return MakePoint(x - c.Left - child->Left(), y - c.Top - child->Top());
}

XControl* XControl::ControlAt(std::int32_t x, std::int32_t y, bool enabledOnly) {
    // Only user children are hit: visible ones and, with enabledOnly, enabled ones. Where they
    // overlap, the last added wins.
    return dynamic_cast<XControl*>(ChildAt(x, y, enabledOnly));
}

Size XControl::GetPreferredSize() { return Size{Width(), Height()}; }

void XControl::MouseMove(std::uint8_t shift, std::int32_t x, std::int32_t y) {
    // Moves go to the enabled child under the point, recursively, down to the deepest one; the
    // control itself does nothing with them.
    if (XControl* child = ControlAt(x, y, true)) {
        const Point p = ChildPoint(x, y, child);
        child->MouseMove(shift, p.X, p.Y);
    }
}

void XControl::MouseDown(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) {
    if (XControl* child = ControlAt(x, y, true)) {
        const Point p = ChildPoint(x, y, child);
        child->MouseDown(button, shift, p.X, p.Y);
        return;
    }
    // A press that hits no child focuses this control, and SetFocused passes that on to its first
    // focusable child.
    SetFocused(true);
}

void XControl::MouseUp(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y) {
    if (XControl* child = ControlAt(x, y, true)) {
        const Point p = ChildPoint(x, y, child);
        child->MouseUp(button, shift, p.X, p.Y);
    }
}

// The defaults leave key and character untouched, so the caller sees them as unused.
void XControl::KeyDown(std::uint16_t&, std::uint8_t) {}
void XControl::KeyUp(std::uint16_t&, std::uint8_t) {}
void XControl::KeyPress(char&) {}

XForm* XControl::FindForm() {
    // Finds the nearest form among the owners, never the control itself. It is null while the
    // control is not in a form's tree.
    for (XClass* o = Owner; o != nullptr; o = o->Owner) {
        if (auto* form = dynamic_cast<XForm*>(o)) return form;
    }
    return nullptr;
}

bool XControl::IsShowing() {
    // False for a hidden or empty control, or when any visual owner below the form is hidden. The
    // form's own visibility is not checked.
    if (!GetVisible() || IsEmptyRect(GetBounds())) return false;
    for (XClass* o = Owner; o != nullptr; o = o->Owner) {
        if (dynamic_cast<XForm*>(o) != nullptr) break;
        auto* visual = dynamic_cast<XVisual*>(o);
        if (visual != nullptr && !visual->GetVisible()) return false;
    }
    return true;
}

bool XControl::IsFocused() {
    XForm* form = FindForm();
    return form != nullptr && form->FocusedControl == this;
}

void XControl::SetAlign(std::uint8_t value) {
    // An unchanged value, or a call during termination, is ignored.
    if (value == Align || AppletTerminating) return;
    if (value != AlignNone && Owner != nullptr) {
        const std::uint8_t old = Align;
        Align = AlignNone;  // so that the control does not count itself
        Rect f;
        if (auto* container = dynamic_cast<XControl*>(Owner)) {
            f = container->GetClientRect();
            // The hook gets f together with the new alignment before f is cut down below.
            if (container->FindForm() != nullptr && AlignRectHook) AlignRectHook(container, value, f);
        } else if (auto* form = dynamic_cast<XForm*>(Owner)) {
            f = form->GetClientRect();
            if (AlignRectHook) AlignRectHook(form, value, f);
        } else {
            return;  // Align stays AlignNone
        }
        Align = old;
        const std::int32_t w = Width();
        const std::int32_t h = Height();
        // Keeps the control's own width or height and sticks it to the chosen edge. Example: with
        // f spanning 0..200 and Width 50, AlignRight gives Left 150 and Right 200. A control wider
        // than f.Right gets Right widened to its width, so Left becomes 0. AlignClient keeps all
        // of f.
        switch (value) {
        case AlignLeft: f.Right = f.Left + w; break;
        case AlignTop: f.Bottom = f.Top + h; break;
        case AlignRight:
            if (w > f.Right) f.Right = w;
            f.Left = f.Right - w;
            break;
        case AlignBottom:
            if (h > f.Bottom) f.Bottom = h;
            f.Top = f.Bottom - h;
            break;
        default: break;
        }
        // Align is set before SetBounds, so a realign triggered there sees the new value.
        Align = value;
        SetBounds(f);
    }
    // AlignNone, or a control without an owner, only records the value before the realign.
    Align = value;
    if (FindForm() != nullptr && RealignHook) {
        if (auto* owner = dynamic_cast<XVisual*>(Owner)) RealignHook(owner);
    }
}

void XControl::CaptureMouse() {
    // The control is recorded as holding the capture even when the form has no native window yet;
    // the native capture is taken only when it has one.
    XForm* form = FindForm();
    if (form == nullptr) return;
    form->CaptureControl = this;
    if (form->HandleAllocated()) os::SetCapture(form->Handle);
}

void XControl::ReleaseMouse() {
    XForm* form = FindForm();
    // Does nothing unless this control holds the capture.
    if (form == nullptr || form->CaptureControl != this) return;
    form->CaptureControl = nullptr;
    if (form->NativeExists() && os::GetCapture() == form->Handle) os::ReleaseCapture();
}

void* XControl::GetTag() {
    void* tag = Tag;
    // The hook may replace the stored tag before it is returned.
    if (GetTagHook) GetTagHook(this, tag);
    return tag;
}

void XControl::SetTag(void* tag) {
    // With a hook set, the hook alone receives the value and Tag is left unwritten.
    if (SetTagHook) SetTagHook(this, tag);
    else Tag = tag;
}

}  // namespace ui
