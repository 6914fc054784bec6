#pragma once
// XVisual: the base of everything that can be seen, native windows (XWindow) and the
// windowless controls that forms paint themselves (XControl). It adds the shared
// state (enabled, visible, bounds, colour), the split of owned objects into built-in
// parts (the first InternalCount children) and user children, and the operations
// through which windows and controls answer the same questions in their own way.
//
// Coordinates: a user child's Bounds are relative to its owner's client area, a
// built-in part's to its owner's own rectangle, a top-level window's are screen
// coordinates. GetRectInWindow answers the rectangle in the client coordinates of
// the nearest native window, which all painting and hit testing use.
#include <cstdint>

#include "platform/base/Handles.h"
#include "platform/window/Types.h"
#include "ui/core/ColorValue.h"
#include "ui/core/Geometry.h"
#include "ui/core/XClass.h"

namespace ui {

class XVisual : public XClass {
public:
    void Create(XClass* owner) override;

    // ---- Virtual operations, in their fixed order ----
    virtual bool GetEnabled();
    virtual void SetEnabled(bool enabled);
    virtual bool GetVisible();
    virtual void SetVisible(bool visible);
    virtual Rect GetBounds();
    virtual void SetBounds(const Rect& r);
    virtual void SetColor(ColorValue color);
    virtual os::Lresult WindowProc(os::WindowMessage& message);

    // ---- Overridable operations ----
    virtual void PaintChild(os::Hdc dc, const Rect& r, std::int32_t index);
    virtual void PaintChildren(os::Hdc dc, const Rect& r);
    virtual os::Hwnd GetHandle();
    // The region being painted while a form paints; 0 otherwise.
    virtual os::Hrgn GetPaintRegion();
    virtual void ExcludeRect(os::Hdc dc, const Rect& r);
    virtual void ExcludeRegion(os::Hdc dc, os::Hrgn region);
    virtual void IncludeRegion(os::Hdc dc, os::Hrgn region);
    virtual bool CreateHandle();
    virtual os::Hwnd GetParentHandle(bool create);
    virtual void ArrangeInternals();
    // The area in which user children lie, in the visual's own coordinates.
    virtual Rect GetClientRect() = 0;
    virtual Rect GetRectInWindow();
    virtual void Invalidate() = 0;
    virtual bool IsWindowed() = 0;
    virtual bool HandleAllocated();
    virtual void Paint(os::Hdc dc, const Rect& r);

    // ---- Helpers ----
    std::int32_t Left();
    std::int32_t Top();
    std::int32_t Width();
    std::int32_t Height();
    void SetWidth(std::int32_t width);
    void SetHeight(std::int32_t height);
    void MoveTo(Point p);
    std::int32_t UserChildCount() const;
    XClass* UserChild(std::int32_t index) const;
    void BeginInternals();
    void EndInternals();
    void RequestArrange();
    void FreeChildren();
    void RealizeChildren();
    // The topmost visible (and, when asked, enabled) user child under the point,
    // given in this visual's own coordinates. Built-in parts are never found.
    XVisual* ChildAt(std::int32_t x, std::int32_t y, bool enabledOnly);
    void FillBackground(os::Hdc dc, const Rect& r);
    void PaintSelf(os::Hdc dc, const Rect& r);

    bool Enabled = false;
    bool Visible = false;
    Rect Bounds;
    bool BuildingInternals = false;
    ColorValue Color = 0;
    std::int32_t InternalCount = 0;
};

}  // namespace ui
