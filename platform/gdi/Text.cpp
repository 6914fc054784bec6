// Text output and measuring. The text cell of a string is its measured width (the
// sum of its characters' integer advances) by the font's cell height, with its top
// at the y the caller gives and the baseline at y + ascent. Glyphs are blended into
// the surface in the text colour by their anti-aliased coverage.
//
// On a surface of scale k the text is drawn with the font made at k times its size,
// in device pixels, so glyphs are as sharp as the screen allows. Measuring answers in
// logical pixels: the device width divided by k and rounded up, so that the next
// piece of text or the caret, placed at a measured width, never lands inside what
// was drawn (it is at most one device pixel further right).
#include <algorithm>

#include "platform/gdi/FontInstance.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/Utf8.h"

namespace os {

namespace {

using detail::DeviceContext;
using detail::DrawTarget;
using detail::FontInstance;
using detail::Glyph;

FontInstance* FontOf(DeviceContext& dc, int scale) { return detail::InstanceOf(dc.SelectedFont(), scale); }

// The scale a context measures text for: its surface's, or the display's for a
// memory context that has no bitmap of its own (the usual context for measuring).
int TextScale(DeviceContext& dc) {
    if (dc.IsWindow() || dc.bitmap != detail::DefaultBitmap()) {
        POINT origin;
        if (const Surface* s = detail::SurfaceOf(dc, &origin)) return s->Scale();
    }
    return DisplayScale();
}

// A device length as logical pixels, rounded up.
int Logical(int device, int scale) { return CeilDiv(device, scale); }

template <class Fn>
void ForEachChar(const char* text, std::size_t length, Fn fn) {
    std::size_t at = 0;
    while (at < length) {
        std::size_t used = 1;
        fn(detail::DecodeChar(text + at, length - at, &used));
        at += used;
    }
}

// The width in device pixels; dx, when given, holds logical advances.
int MeasureWidth(FontInstance& font, const char* text, std::size_t length, const int* dx, int scale) {
    if (dx == nullptr) {
        // ASCII bytes are whole characters: their advances come from the flat table
        // (a key typed into an edit of 10,000 characters measures it several times).
        int width = 0;
        std::size_t at = 0;
        while (at < length) {
            const auto b = static_cast<unsigned char>(text[at]);
            if (b < 0x80) {
                width += font.AsciiAdvance(b);
                ++at;
                continue;
            }
            std::size_t used = 1;
            width += font.Advance(detail::DecodeChar(text + at, length - at, &used));
            at += used;
        }
        return width;
    }
    int width = 0;
    int index = 0;
    ForEachChar(text, length, [&](char32_t) {
        width += dx[index] * scale;
        ++index;
    });
    return width;
}

// The part of r inside `limit`, when there is one (ETO_CLIPPED); r itself otherwise.
RECT Limit(const RECT& r, const RECT* limit) {
    if (limit == nullptr) return r;
    RECT out;
    IntersectRect(&out, &r, limit);
    return out;
}

void FillDevice(DrawTarget& t, const RECT& r, COLORREF color) {
    const std::uint32_t pixel = PixelFromColor(color);
    Surface& s = t.Pixels();
    t.ForEachClipped(r, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) std::fill(s.Row(y) + part.left, s.Row(y) + part.right, pixel);
    });
}

void BlendGlyph(DrawTarget& t, const Glyph& g, int gx, int gy, std::uint32_t color, const RECT* limit) {
    if (g.width == 0) return;
    Surface& s = t.Pixels();
    const RECT box = Limit(RECT{gx, gy, gx + g.width, gy + g.rows}, limit);
    t.ForEachClipped(box, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            std::uint32_t* row = s.Row(y);
            const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(y - gy) * g.width;
            for (int x = part.left; x < part.right; ++x) {
                const unsigned a = cov[x - gx];
                if (a != 0) row[x] = detail::Blend(row[x], color, a);
            }
        }
    });
}

// Draws the text with its top-left cell corner at (x, y) in surface coordinates;
// `limit` (surface coordinates), when given, cuts glyphs and lines. dx holds logical
// advances.
void DrawText(DrawTarget& t, FontInstance& font, int x, int y, const char* text, std::size_t length,
              const int* dx, const RECT* limit) {
    const int scale = t.Scale();
    DeviceContext& dc = t.Dc();
    const std::uint32_t color = PixelFromColor(dc.textColor);
    const int baseline = y + font.Ascent();
    // The columns that can show anything: a long text (an edit of 10,000 characters)
    // is mostly outside them, and its glyphs there need their advances only. Ink may
    // reach a cell height left of a glyph's origin at most, so the walk stops once the
    // pen is that far right of the last visible column. (A key typed into such an
    // edit, bench/ui, Release: 201 us with every glyph blended or clipped, 137 us with
    // the walk limited, 80 us with ASCII advances from the flat table as well.)
    int spanLeft = 0;
    int spanRight = 0;
    for (const RECT& c : dc.deviceClipRects) {
        if (spanLeft >= spanRight) {
            spanLeft = c.left;
            spanRight = c.right;
        } else {
            spanLeft = std::min(spanLeft, c.left);
            spanRight = std::max(spanRight, c.right);
        }
    }
    if (limit != nullptr) {
        spanLeft = std::max(spanLeft, limit->left);
        spanRight = std::min(spanRight, limit->right);
    }
    const int stopAt = spanRight + font.CellHeight();
    // Left of this, an ASCII character's ink cannot reach the visible columns.
    const int skipBefore = spanLeft - 2 * font.CellHeight();
    int pen = x;
    int index = 0;
    std::size_t at = 0;
    while (at < length && pen <= stopAt) {
        const auto b = static_cast<unsigned char>(text[at]);
        if (dx == nullptr && b < 0x80 && pen < skipBefore) {
            pen += font.AsciiAdvance(b);
            ++at;
            ++index;
            continue;
        }
        std::size_t used = 1;
        const Glyph& g = font.GlyphOf(detail::DecodeChar(text + at, length - at, &used));
        at += used;
        const int gx = pen + g.left;
        if (gx < spanRight && gx + g.width > spanLeft) BlendGlyph(t, g, gx, baseline + g.top, color, limit);
        pen += dx ? dx[index] * scale : g.advance;
        ++index;
    }
    const LOGFONT& desc = dc.SelectedFont().desc;
    if (desc.underline) {
        const int top = baseline + font.UnderlineOffset();
        FillDevice(t, Limit(RECT{x, top, pen, top + font.UnderlineThickness()}, limit), dc.textColor);
    }
    if (desc.strikeOut) {
        const int bottom = baseline - font.StrikeOutOffset() + 1;
        FillDevice(t, Limit(RECT{x, bottom - font.StrikeOutThickness(), pen, bottom}, limit), dc.textColor);
    }
}

}  // namespace

bool TextOut(Hdc dc, int x, int y, const char* text, int length) {
    if (length < 0 || (text == nullptr && length > 0)) return false;
    return ExtTextOut(dc, x, y, 0, nullptr, text, static_cast<unsigned>(length), nullptr);
}

bool ExtTextOut(Hdc h, int x, int y, unsigned options, const RECT* rect, const char* text, unsigned length,
                const int* dx) {
    DrawTarget t(h);
    if (!t.Valid() || (text == nullptr && length > 0)) return false;
    DeviceContext& dc = t.Dc();
    FontInstance* font = FontOf(dc, t.Scale());
    if (font == nullptr) return false;
    RECT deviceRect;
    if (rect != nullptr) deviceRect = t.ToDevice(*rect);
    const RECT* limit = (rect != nullptr && (options & ETO_CLIPPED)) ? &deviceRect : nullptr;

    if (rect != nullptr && (options & ETO_OPAQUE)) FillDevice(t, deviceRect, dc.bkColor);
    const POINT at = t.ToDevice(POINT{x, y});
    if (dc.bkMode == OPAQUE) {
        const int width = MeasureWidth(*font, text, length, dx, t.Scale());
        FillDevice(t, Limit(RECT{at.x, at.y, at.x + width, at.y + font->CellHeight()}, limit), dc.bkColor);
    }
    DrawText(t, *font, at.x, at.y, text, length, dx, limit);
    return true;
}

bool GetTextExtentPoint32(Hdc h, const char* text, int length, SIZE* size) {
    DeviceContext* dc = detail::ContextOf(h);
    if (dc == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) return false;
    const int scale = TextScale(*dc);
    FontInstance* font = FontOf(*dc, scale);
    if (font == nullptr) return false;
    size->cx = Logical(MeasureWidth(*font, text, static_cast<std::size_t>(length), nullptr, scale), scale);
    size->cy = Logical(font->CellHeight(), scale);
    return true;
}

bool GetTextMetrics(Hdc h, TEXTMETRIC* metrics) {
    DeviceContext* dc = detail::ContextOf(h);
    if (dc == nullptr || metrics == nullptr) return false;
    const int scale = TextScale(*dc);
    FontInstance* font = FontOf(*dc, scale);
    if (font == nullptr) return false;
    const LOGFONT& desc = dc->SelectedFont().desc;
    TEXTMETRIC m;
    m.height = Logical(font->CellHeight(), scale);
    m.ascent = std::min(m.height, (font->Ascent() + scale / 2) / scale);
    m.descent = m.height - m.ascent;
    m.internalLeading = std::max(0, m.height - static_cast<int>(font->EmPixels() / scale + 0.5));
    m.aveCharWidth = Logical(font->Advance(U'x'), scale);
    m.maxCharWidth = Logical(font->Advance(U'W'), scale);
    m.weight = desc.weight > 0 ? desc.weight : FW_NORMAL;
    m.italic = desc.italic;
    m.underlined = desc.underline;
    m.struckOut = desc.strikeOut;
    m.pitchAndFamily = desc.pitchAndFamily;
    *metrics = m;
    return true;
}

}  // namespace os
