#pragma once
// The handle table behind Hgdi: pens, brushes, fonts and bitmaps. Objects live in the
// table until DeleteObject; a count of the contexts that have an object selected keeps
// DeleteObject from freeing it under them. Stock objects are created on first use and
// never deleted.
#include <memory>
#include <variant>

#include "platform/gdi/Gdi.h"

namespace os::detail {

class FontInstance;

struct Pen {
    LOGPEN desc;
};

struct Brush {
    LOGBRUSH desc;
    // A pattern brush owns a copy of its bitmap's pixels.
    std::shared_ptr<const Surface> pattern;
};

struct Font {
    LOGFONT desc;
    // Resolved on first use, shared by every font with the same attributes.
    FontInstance* instance = nullptr;
    // The instance at a display scale above 1 (its sizes multiplied), and that scale.
    FontInstance* scaledInstance = nullptr;
    int scaledFor = 0;
};

struct Bitmap {
    Surface surface;
    // The memory context it is selected into; a bitmap can be in one context at a time.
    Hdc selectedInto;
};

struct GdiObject {
    std::variant<Pen, Brush, Font, Bitmap> value;
    bool stock = false;
    int selections = 0;  // contexts that have this object selected

    Pen* AsPen() { return std::get_if<Pen>(&value); }
    Brush* AsBrush() { return std::get_if<Brush>(&value); }
    Font* AsFont() { return std::get_if<Font>(&value); }
    Bitmap* AsBitmap() { return std::get_if<Bitmap>(&value); }
};

// nullptr for 0 or a handle that was never issued or is deleted.
GdiObject* ObjectOf(Hgdi h);
Hgdi AddObject(std::unique_ptr<GdiObject> object);

// The 1x1 bitmap of a memory context that has no bitmap of its own selected.
Hgdi DefaultBitmap();

// The font instance that draws and measures with this font on surfaces of the given
// display scale: made at `scale` times the font's size, so that its glyphs are drawn
// sharp in device pixels (resolving it on first use); nullptr when no font file could
// be found at all.
FontInstance* InstanceOf(Font& font, int scale = 1);

}  // namespace os::detail
