/*
 * Builds every part of a vertical scroll bar from its rectangle and three row counts. The arrow
 * boxes sit at both ends, the track lies between them, and the thumb's height and place come from
 * the visible-to-total ratio and the first row shown. HitTest, TopForThumbAt and Paint each
 * recompute these rectangles from the same stored values, so they always agree with one another.
 */
#include "platform/dialogs/ScrollBar.h"

#include <algorithm>

#include "platform/base/SysColors.h"

namespace os::detail {

namespace {

// Keeps the thumb large enough to grab in a long list; ThumbHeight still caps it at the track's
// height.
constexpr int kMinThumb = 10;

// A small triangle pointing up or down, centred in r.
void Arrow(DialogPainter& p, const RECT& r, bool up) {
    // Row i is 2i+1 pixels wide. Pointing up, the one-pixel row 0 sits at cy-2 and the seven-pixel
    // row 3 at cy+1; pointing down, the rows are mirrored.
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        const int y = up ? cy - 2 + i : cy + 1 - i;
        p.Fill(RECT{cx - i, y, cx + i + 1, y + 1}, COLOR_BTNTEXT);
    }
}

}  // namespace

// total is kept at 0 or more and visible at 1 or more, so the later divisions and MaxTop stay
// sane; top is stored as given and clamped only where it is used.
ScrollBar::ScrollBar(const RECT& bar, int total, int visible, int top)
    : bar_(bar), total_(std::max(0, total)), visible_(std::max(1, visible)), top_(top) {}

RECT ScrollBar::UpArrow() const {
    // Each arrow box is square, but in a bar shorter than twice its width each box takes half the
    // height. For example, a bar 16 wide and 20 high gets 10-pixel boxes and a track of height 0.
    const int side = std::min(bar_.Width(), bar_.Height() / 2);
    return RECT{bar_.left, bar_.top, bar_.right, bar_.top + side};
}

RECT ScrollBar::DownArrow() const {
    const int side = std::min(bar_.Width(), bar_.Height() / 2);
    return RECT{bar_.left, bar_.bottom - side, bar_.right, bar_.bottom};
}

RECT ScrollBar::Track() const {
    return RECT{bar_.left, UpArrow().bottom, bar_.right, DownArrow().top};
}

int ScrollBar::MaxTop() const {
    return std::max(0, total_ - visible_);
}

int ScrollBar::ThumbHeight() const {
    const int track = Track().Height();
    // For example, a 200-pixel track with 10 of 100 rows visible gives 20 pixels; with 10 of 1000
    // rows it would be 2 pixels, so kMinThumb raises it to 10.
    return std::min(track, std::max(kMinThumb, track * visible_ / std::max(1, total_)));
}

RECT ScrollBar::Thumb() const {
    const RECT track = Track();
    // With nothing to scroll or no track, the thumb has zero height at the track's top, and
    // HitTest and Paint treat it as absent.
    if (MaxTop() == 0 || track.Height() <= 0) return RECT{track.left, track.top, track.right, track.top};
    const int height = ThumbHeight();
    // For example, a 200-pixel track with a 20-pixel thumb leaves 180 pixels of room; with MaxTop
    // 90 and top_ 45, the thumb starts 90 pixels down.
    const int top = track.top + (track.Height() - height) * std::clamp(top_, 0, MaxTop()) / MaxTop();
    return RECT{track.left, top, track.right, top + height};
}

ScrollBar::Part ScrollBar::HitTest(POINT p) const {
    if (!PtInRect(&bar_, p)) return Part::None;
    const RECT up = UpArrow();
    const RECT down = DownArrow();
    if (PtInRect(&up, p)) return Part::UpArrow;
    if (PtInRect(&down, p)) return Part::DownArrow;
    const RECT thumb = Thumb();
    // Without a thumb, presses in the track neither page nor drag.
    if (thumb.IsEmpty()) return Part::None;
    if (p.y < thumb.top) return Part::PageUp;
    if (p.y >= thumb.bottom) return Part::PageDown;
    return Part::Thumb;
}

int ScrollBar::TopForThumbAt(int y) const {
    const RECT track = Track();
    const int room = track.Height() - ThumbHeight();
    if (room <= 0 || MaxTop() == 0) return 0;
    // For example, with 180 pixels of room, MaxTop 90 and the thumb 91 pixels down, the result is
    // (8190 + 90) / 180 = 46.
    const int offset = std::clamp(y - track.top, 0, room);
    // To the nearest row, so that the thumb lands where the pointer left it.
    return (offset * MaxTop() + room / 2) / room;
}

void ScrollBar::Paint(DialogPainter& p) const {
    // The background is filled first so that the buttons and arrows are painted over it.
    p.Fill(bar_, COLOR_3DLIGHT);
    const RECT up = UpArrow();
    const RECT down = DownArrow();
    p.Button(up, "", ButtonLook{});
    p.Button(down, "", ButtonLook{});
    Arrow(p, up, true);
    Arrow(p, down, false);
    const RECT thumb = Thumb();
    if (!thumb.IsEmpty()) p.Button(thumb, "", ButtonLook{});
}

}  // namespace os::detail
