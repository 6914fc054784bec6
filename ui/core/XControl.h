#pragma once
// XControl: the base of every windowless control. A control is a rectangle owned by
// a form or by another control; the form paints it into its own drawing context and
// feeds it the input that the mouse and keyboard behaviours route to it. This class
// holds what every control shares: its form, whether it is really showing, Align,
// the focus order, mouse routing down the control tree, capture, repaint requests
// and clipping delegated to the form while it paints.
#include <cstdint>

#include "ui/core/Hooks.h"
#include "ui/core/XVisual.h"

namespace ui {

class XForm;

enum : std::uint8_t {
    AlignNone = 0,
    AlignLeft = 1,
    AlignTop = 2,
    AlignRight = 3,
    AlignBottom = 4,
    AlignClient = 5,
};

// Mouse buttons as MouseDown and MouseUp number them.
inline constexpr std::uint8_t ButtonLeft = 0;
inline constexpr std::uint8_t ButtonRight = 1;
inline constexpr std::uint8_t ButtonMiddle = 2;

// The shift state byte shared by mouse and keyboard routing.
inline constexpr std::uint8_t ShiftLeftButton = 0x01;
inline constexpr std::uint8_t ShiftRightButton = 0x02;
inline constexpr std::uint8_t ShiftMiddleButton = 0x04;
inline constexpr std::uint8_t ShiftShift = 0x08;
inline constexpr std::uint8_t ShiftCtrl = 0x10;
inline constexpr std::uint8_t ShiftAlt = 0x20;

class XControl : public XVisual {
public:
    void Create(XClass* owner) override;
    void Destroy() override;

    // ---- Virtual operations ----
    bool GetEnabled() override;
    void SetEnabled(bool enabled) override;
    void SetVisible(bool visible) override;
    void SetBounds(const Rect& r) override;
    virtual void SetFocused(bool take);

    // ---- Overridable operations of the visual ----
    os::Hrgn GetPaintRegion() override;
    void ExcludeRect(os::Hdc dc, const Rect& r) override;
    void ExcludeRegion(os::Hdc dc, os::Hrgn region) override;
    void IncludeRegion(os::Hdc dc, os::Hrgn region) override;
    Rect GetClientRect() override;
    void Invalidate() override;
    bool IsWindowed() override { return false; }

    // ---- Overridable operations of the control ----
    virtual void SetDefaultSize();
    virtual Point ChildPoint(std::int32_t x, std::int32_t y, XVisual* child);
    virtual bool CanFocus() = 0;
    virtual XControl* ControlAt(std::int32_t x, std::int32_t y, bool enabledOnly);
    virtual Size GetPreferredSize();
    // Positions are relative to the control's own rectangle (its GetRectInWindow).
    virtual void MouseMove(std::uint8_t shift, std::int32_t x, std::int32_t y);
    virtual void MouseDown(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y);
    virtual void MouseUp(std::uint8_t button, std::uint8_t shift, std::int32_t x, std::int32_t y);
    // Setting the key or character to 0 tells the caller that the control used it.
    virtual void KeyDown(std::uint16_t& key, std::uint8_t shift);
    virtual void KeyUp(std::uint16_t& key, std::uint8_t shift);
    virtual void KeyPress(char& character);

    XForm* FindForm();
    bool IsShowing();
    bool IsFocused();
    void SetAlign(std::uint8_t value);
    void CaptureMouse();
    void ReleaseMouse();
    void* GetTag();
    void SetTag(void* tag);
    // True when this control is `other` or owns it, directly or further down.
    bool Contains(XControl* other);

    std::uint8_t Align = AlignNone;
    std::int32_t TabNumber = 0;

private:
    void TakeTabNumber();
    void LetGoOfForm(XForm* form);
};

}  // namespace ui
