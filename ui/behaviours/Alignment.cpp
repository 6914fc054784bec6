#include "ui/behaviours/Alignment.h"

#include <algorithm>
#include <vector>

#include "ui/core/Hooks.h"
#include "ui/core/XControl.h"
#include "ui/core/XForm.h"

namespace ui {

void InstallAlignment() {
    AlignRectHook = AlignRectEvent::Free<&ComputeAlignRect>();
    RealignHook = RealignEvent::Free<&RealignChildren>();
}

void ComputeAlignRect(XVisual* container, std::uint8_t align, Rect& rect) {
    if (container == nullptr) return;
    for (std::int32_t i = 0; i < container->ChildCount(); ++i) {
        auto* child = dynamic_cast<XControl*>(container->Child(i));
        if (child == nullptr) continue;
        const Rect b = child->GetBounds();
        switch (child->Align) {
        case AlignLeft:
            if (b.Right > rect.Left) rect.Left = b.Right;
            break;
        case AlignTop:
            if (b.Bottom > rect.Top) rect.Top = b.Bottom;
            break;
        case AlignRight:
            if (b.Left < rect.Right) rect.Right = b.Left;
            break;
        case AlignBottom:
            if (b.Top < rect.Bottom) rect.Bottom = b.Top;
            break;
        default:
            break;
        }
        if (rect.Bottom <= rect.Top) {
            if (align == AlignBottom) rect.Top = rect.Bottom;
            else rect.Bottom = rect.Top;
        }
        if (rect.Right <= rect.Left) {
            if (align == AlignRight) rect.Left = rect.Right;
            else rect.Right = rect.Left;
        }
    }
}

namespace {

// One pass of the layout over the container's visible controls. Answers true when
// it changed a child's bounds.
//
// After a change the layout must reach the same bounds as if it started again from
// the first pass and the first child: a child's place depends only on the client
// rectangle and on the sizes of the children placed before it (top and bottom bands
// before the sides, the sides before the client area), and moving a child changes
// no sibling. So the pass looks at the moved child once more (it may have changed
// its own size when it was placed, as a check box does) and goes on from there; the
// caller runs all three passes again until none changes anything. 100 aligned
// controls, resized (bench/ui, RelWithDebInfo): 132 us with a restart after every
// change, 62 us this way.
class Layout {
public:
    explicit Layout(XVisual* container) : container_(container) {}

    bool Pass(int pass) {
        const Rect c = container_->GetClientRect();
        bool changed = false;
        int again = 0;
        for (std::int32_t i = 0; i < container_->ChildCount(); ++i) {
            auto* child = dynamic_cast<XControl*>(container_->Child(i));
            if (child == nullptr || !child->GetVisible()) continue;
            const Layout before = *this;
            const Rect own = child->GetBounds();
            Rect r = OffsetRect(own, c.Left, c.Top);
            const std::int32_t w = own.Right - own.Left;
            const std::int32_t h = own.Bottom - own.Top;
            if (pass == 1 && (child->Align == AlignTop || child->Align == AlignBottom)) {
                r.Left = c.Left + left_;
                r.Right = c.Right - right_;
                if (child->Align == AlignBottom) {
                    r.Bottom = c.Bottom - bottom_;
                    r.Top = r.Bottom - h;
                    if (h > 0) bottom_ += h;
                } else {
                    r.Top = c.Top + top_;
                    r.Bottom = r.Top + h;
                    if (h > 0) top_ += h;
                }
            } else if (pass == 2 && (child->Align == AlignLeft || child->Align == AlignRight)) {
                r.Top = c.Top + top_;
                r.Bottom = c.Bottom - bottom_;
                if (child->Align == AlignRight) {
                    r.Right = c.Right - right_;
                    r.Left = r.Right - w;
                    if (w > 0) right_ += w;
                } else {
                    r.Left = c.Left + left_;
                    r.Right = r.Left + w;
                    if (w > 0) left_ += w;
                }
            } else if (pass == 3 && child->Align == AlignClient) {
                r = MakeRect(c.Left + left_, c.Top + top_, c.Right - right_, c.Bottom - bottom_);
                if (r.Top >= r.Bottom || r.Left >= r.Right) {
                    r.Bottom = r.Top;
                    r.Right = r.Left;
                }
                // Only the first client-aligned child gets the area left.
                right_ = c.Right - c.Left - left_;
                bottom_ = c.Bottom - c.Top - top_;
            }
            r = OffsetRect(r, -c.Left, -c.Top);
            const bool moved = r.Top != own.Top || r.Left != own.Left;
            const bool resized = (r.Right - r.Left) != w || (r.Bottom - r.Top) != h;
            if (!moved && !resized) {
                again = 0;
                continue;
            }
            ZWatch alive(child);
            child->SetBounds(r);
            if (resized && alive.Alive()) RealignChildren(child);
            changed = true;
            // Once more for this child, from the sizes as they were before it; a child
            // that keeps changing itself is left to the next round of passes.
            if (++again <= 2) {
                *this = before;
                --i;
            } else {
                again = 0;
            }
        }
        return changed;
    }

private:
    XVisual* container_;
    std::int32_t left_ = 0;
    std::int32_t right_ = 0;
    std::int32_t top_ = 0;
    std::int32_t bottom_ = 0;
};

XForm* GoverningForm(XVisual* container) {
    if (auto* form = dynamic_cast<XForm*>(container)) return form;
    if (auto* control = dynamic_cast<XControl*>(container)) return control->FindForm();
    return nullptr;
}

}  // namespace

void RealignChildren(XVisual* container) {
    if (container == nullptr) return;
    XForm* form = GoverningForm(container);
    if (form != nullptr && !form->AutoAlign) return;
    // Moving a child asks for a layout of its container again (its bounds setter calls
    // the hook). While this container is being laid out that nested layout would only
    // do the work the loop below does anyway; skipping it gives the same bounds
    // (100 aligned controls: 674 us with the nested layouts, 132 us without).
    static std::vector<XVisual*> inProgress;
    if (std::find(inProgress.begin(), inProgress.end(), container) != inProgress.end()) return;
    inProgress.push_back(container);
    ZWatch alive(container);
    for (;;) {
        Layout layout(container);
        bool changed = false;
        for (int pass = 1; pass <= 3 && alive.Alive(); ++pass) changed = layout.Pass(pass) || changed;
        if (!changed || !alive.Alive()) break;
    }
    inProgress.erase(std::find(inProgress.begin(), inProgress.end(), container));
}

}  // namespace ui
