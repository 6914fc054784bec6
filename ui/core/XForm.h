#pragma once
// XForm: a top-level native window that hosts windowless controls. It paints them
// all in one pass into its own drawing context, front to back, keeping the region
// being painted so that every control can take its rectangle out of it; it holds the
// keyboard focus for one control and the mouse capture for another, finds the
// control under a point and asks the layout to place its aligned children when it
// is created or resized.
#include <cstdint>

#include "ui/core/XControl.h"
#include "ui/core/XWindow.h"

namespace ui {

// Codes of XForm::MoveFocus: the navigation keys' own codes.
inline constexpr std::uint32_t FocusNext = 9;    // Tab
inline constexpr std::uint32_t FocusFirst = 36;  // Home

class XForm : public XWindow {
public:
    void Create(XClass* owner) override;
    void Destroy() override;

    void SetBounds(const Rect& r) override;
    os::Lresult WindowProc(os::WindowMessage& message) override;
    void Focus() override;
    // FocusNext (the Tab key's code): the next focus stop; FocusFirst (Home's): the
    // first. Interpreted by the focus behaviour behind FocusMoveHook.
    virtual void MoveFocus(std::uint32_t code);

    bool CreateHandle() override;
    os::Hrgn GetPaintRegion() override;
    void ExcludeRect(os::Hdc dc, const Rect& r) override;
    void ExcludeRegion(os::Hdc dc, os::Hrgn region) override;
    void IncludeRegion(os::Hdc dc, os::Hrgn region) override;
    Rect GetRectInWindow() override;
    virtual XControl* ControlAt(std::int32_t x, std::int32_t y, bool enabledOnly);
    virtual void PaintWindow();

    void SetFocusedControl(XControl* control);

    XControl* CaptureControl = nullptr;
    bool AutoAlign = false;
    std::int32_t TabCounter = 0;
    std::int32_t Spacing = 0;
    os::Hrgn PaintRegion;
    os::Hdc PaintContext;
    bool Destroying = false;
    bool ChangingFocus = false;
    XControl* FocusedControl = nullptr;
};

}  // namespace ui
