/*
 * Draws the dialogs' classic look from plain fills, frames and text. DialogFont creates the one
 * font and a memory context to measure it in, so layout can ask for widths and the line height
 * without a window. DialogPainter selects that font into a paint context for its lifetime and then
 * restores what was there. Every shape is built from Fill, with Bevel giving the one-pixel edges
 * that Button and SunkenField stack two deep.
 */
#include "platform/dialogs/DialogLook.h"

#include <algorithm>
#include <cstring>

#include "platform/base/SysColors.h"

namespace os::detail {

DialogFont::DialogFont() {
    LOGFONT lf;
    // Height 0 asks for the platform's default cell height.
    std::strncpy(lf.faceName, "MS Sans Serif", LF_FACESIZE - 1);
    font_ = CreateFontIndirect(&lf);
    measure_ = CreateCompatibleDC(Hdc{});
    SelectObject(measure_, font_);
    TEXTMETRIC tm;
    // The line height stays 16 when the metrics cannot be read.
    if (GetTextMetrics(measure_, &tm) && tm.height > 0) lineHeight_ = tm.height;
}

DialogFont::~DialogFont() {
    // The context lets go of the font first, so that it can be deleted.
    DeleteDC(measure_);
    DeleteObject(font_);
}

int DialogFont::Width(std::string_view text) const {
    SIZE s;
    // Empty text, or a measure that fails, counts as width 0.
    if (text.empty() || !GetTextExtentPoint32(measure_, text.data(), static_cast<int>(text.size()), &s)) return 0;
    return s.cx;
}

DialogPainter::DialogPainter(Hdc dc, const DialogFont& font) : dc_(dc), font_(font) {
    // The previous font and background mode are kept so that the destructor can put them back.
    oldFont_ = SelectObject(dc_, font_.Handle());
    oldMode_ = SetBkMode(dc_, TRANSPARENT);
}

DialogPainter::~DialogPainter() {
    if (oldFont_) SelectObject(dc_, oldFont_);
    if (oldMode_ != 0) SetBkMode(dc_, oldMode_);
}

void DialogPainter::Fill(const RECT& r, int sysColor) {
    FillRect(dc_, &r, GetSysColorBrush(sysColor));
}

void DialogPainter::Text(int x, int y, std::string_view text, int sysColor, const RECT* clip) {
    if (text.empty()) return;
    SetTextColor(dc_, GetSysColor(sysColor));
    ExtTextOut(dc_, x, y, clip != nullptr ? ETO_CLIPPED : 0, clip, text.data(), static_cast<unsigned>(text.size()),
               nullptr);
}

void DialogPainter::CentredText(const RECT& r, std::string_view text, int sysColor) {
    // For example, a 75-wide rectangle with 35-pixel text gives x = left + 20; text wider than r
    // starts left of it and is clipped.
    const int x = r.left + (r.Width() - font_.Width(text)) / 2;
    const int y = r.top + (r.Height() - font_.LineHeight()) / 2;
    Text(x, y, text, sysColor, &r);
}

void DialogPainter::Bevel(const RECT& r, int topLeft, int bottomRight) {
    if (r.IsEmpty()) return;
    // The top and left edges stop one pixel short, so the bottom-right colour owns those two
    // corners.
    Fill(RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    Fill(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void DialogPainter::Button(const RECT& r, std::string_view caption, const ButtonLook& look) {
    RECT face = r;
    Fill(face, COLOR_BTNFACE);
    // The default and the pressed button give their outer pixel to a dark frame, and the face is
    // drawn inside it.
    if (look.isDefault || look.state == ButtonState::Pressed) {
        FrameRect(dc_, &face, GetSysColorBrush(COLOR_3DDKSHADOW));
        face = RECT{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
    }
    RECT textArea = face;
    if (look.state == ButtonState::Pressed) {
        // Pushed in: a flat shadow frame, the caption one pixel down and right.
        FrameRect(dc_, &face, GetSysColorBrush(COLOR_BTNSHADOW));
        OffsetRect(&textArea, 1, 1);
    } else {
        Bevel(face, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
        Bevel(RECT{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1}, COLOR_3DLIGHT, COLOR_BTNSHADOW);
    }
    CentredText(textArea, caption, COLOR_BTNTEXT);
    // The focus frame is measured 4 pixels in from the outer rectangle, whatever frames were
    // drawn.
    if (look.focused) FocusFrame(RECT{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4});
}

RECT DialogPainter::SunkenField(const RECT& r, int inside) {
    Bevel(r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    Bevel(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    // Clamped so that a field narrower than 4 pixels answers an empty inside rather than an
    // inverted one; r from 0 to 10 gives 2 to 8.
    const RECT in{r.left + 2, r.top + 2, std::max(r.left + 2, r.right - 2), std::max(r.top + 2, r.bottom - 2)};
    Fill(in, inside);
    return in;
}

void DialogPainter::FocusFrame(const RECT& r) {
    DrawFocusRect(dc_, &r);
}

}  // namespace os::detail
