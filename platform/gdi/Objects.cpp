/*
 * Keeps every pen, brush, font and bitmap in one process-wide handle table, reached through
 * Table(). Each public creation call checks its description, clears the colour's top byte, wraps
 * the result in a GdiObject and hands it to AddObject. On bad input or a failed allocation the
 * call returns an empty Hgdi. Stock objects, system-colour brushes and the default bitmap are made
 * on first request and cached in slots of the same table. They are flagged stock, so DeleteObject
 * refuses them and LiveObjectCount skips them.
 */
#include "platform/gdi/Objects.h"

#include <array>
#include <new>

#include "platform/base/DisplayScale.h"
#include "platform/base/HandleTable.h"
#include "platform/base/SysColors.h"
#include "platform/gdi/FontInstance.h"
#include "platform/gdi/HandleCounts.h"

namespace os {

namespace detail {

namespace {

// An empty Hgdi in a slot means that object has not been made yet; the getters test the slot with
// `!slot` before creating.
struct ObjectTable {
    HandleTable<Hgdi, GdiObject> objects;
    std::array<Hgdi, 18> stock{};
    std::array<Hgdi, 31> sysColorBrushes{};
    Hgdi defaultBitmap;
};

// The function-local static is built on the first call, so the table exists before any handle is
// issued, whichever call comes first.
ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

// The flag is set before insertion so the object is never deletable and never counted as live.
Hgdi AddStock(GdiObject object) {
    object.stock = true;
    return AddObject(std::make_unique<GdiObject>(std::move(object)));
}

// The pen width travels in the x of the POINT; y is always 0.
GdiObject PenObject(unsigned style, int width, COLORREF color) {
    return GdiObject{Pen{LOGPEN{style, POINT{width, 0}, color}}};
}

GdiObject BrushObject(unsigned style, COLORREF color) { return GdiObject{Brush{LOGBRUSH{style, color, 0}, {}}}; }

// Only pitchAndFamily is set; every other field keeps LOGFONT's default.
GdiObject FontObject(std::uint8_t pitch) {
    LOGFONT f;
    f.pitchAndFamily = pitch;
    return GdiObject{Font{f}};
}

// Several font indices share one description, but each index gets its own object. An index without
// a case returns an empty Hgdi, which leaves the slot empty, so the next request tries again.
Hgdi MakeStock(int index) {
    switch (index) {
    case WHITE_BRUSH: return AddStock(BrushObject(BS_SOLID, 0xFFFFFF));
    case LTGRAY_BRUSH: return AddStock(BrushObject(BS_SOLID, 0xC0C0C0));
    case GRAY_BRUSH: return AddStock(BrushObject(BS_SOLID, 0x808080));
    case DKGRAY_BRUSH: return AddStock(BrushObject(BS_SOLID, 0x404040));
    case BLACK_BRUSH: return AddStock(BrushObject(BS_SOLID, 0x000000));
    case NULL_BRUSH: return AddStock(BrushObject(BS_NULL, 0));
    case WHITE_PEN: return AddStock(PenObject(PS_SOLID, 0, 0xFFFFFF));
    case BLACK_PEN: return AddStock(PenObject(PS_SOLID, 0, 0x000000));
    case NULL_PEN: return AddStock(PenObject(PS_NULL, 0, 0));
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT: return AddStock(FontObject(VARIABLE_PITCH));
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return AddStock(FontObject(FIXED_PITCH));
    default: return Hgdi{};
    }
}

}  // namespace

GdiObject* ObjectOf(Hgdi h) { return Table().objects.Find(h); }

Hgdi AddObject(std::unique_ptr<GdiObject> object) { return Table().objects.Add(std::move(object)); }

// Made once as a stock 1x1 bitmap that is not selected into any context, then the same handle is
// returned on every call.
Hgdi DefaultBitmap() {
    ObjectTable& t = Table();
    if (!t.defaultBitmap) t.defaultBitmap = AddStock(GdiObject{Bitmap{Surface(1, 1), Hdc{}}});
    return t.defaultBitmap;
}

// At scale 1 or below, one unscaled instance is cached in font.instance. Above that, a single
// scaled instance is cached with the scale it was made for, and asking for a different scale
// rebuilds it. Only the height is scaled; every other field is copied unchanged. For example,
// height 0 at scale 2 is scaled from 16 rather than from 0.
FontInstance* InstanceOf(Font& font, int scale) {
    if (scale <= 1) {
        if (font.instance == nullptr) font.instance = FontInstance::For(font.desc);
        return font.instance;
    }
    if (font.scaledInstance == nullptr || font.scaledFor != scale) {
        LOGFONT desc = font.desc;
        // 0 stands for a cell height of 16.
        desc.height = ScaleUp(desc.height != 0 ? desc.height : 16, scale);
        font.scaledInstance = FontInstance::For(desc);
        font.scaledFor = scale;
    }
    return font.scaledInstance;
}

// Walks the whole table and counts only objects without the stock flag; the test helpers use it to
// spot leaked handles.
std::size_t LiveObjectCount() {
    std::size_t n = 0;
    Table().objects.ForEach([&n](const GdiObject& object) { n += object.stock ? 0 : 1; });
    return n;
}

}  // namespace detail

using detail::AddObject;
using detail::GdiObject;
using detail::ObjectOf;

Hgdi CreatePen(unsigned style, int width, COLORREF color) {
    LOGPEN pen{style, POINT{width, 0}, color};
    return CreatePenIndirect(&pen);
}

Hgdi CreatePenIndirect(const LOGPEN* pen) {
    // Styles above PS_INSIDEFRAME are rejected. The copy then has its colour's top byte cleared,
    // so every stored colour is 0x00BBGGRR.
    if (pen == nullptr || pen->style > PS_INSIDEFRAME) return Hgdi{};
    LOGPEN desc = *pen;
    desc.color &= 0xFFFFFF;
    return AddObject(std::make_unique<GdiObject>(GdiObject{detail::Pen{desc}}));
}

Hgdi CreateSolidBrush(COLORREF color) {
    LOGBRUSH brush{BS_SOLID, color, 0};
    return CreateBrushIndirect(&brush);
}

Hgdi CreateHatchBrush(int hatch, COLORREF color) {
    LOGBRUSH brush{BS_HATCHED, color, static_cast<std::uintptr_t>(hatch)};
    return CreateBrushIndirect(&brush);
}

// The bitmap handle travels in the hatch field; CreateBrushIndirect reads it back from there for
// BS_PATTERN.
Hgdi CreatePatternBrush(Hgdi bitmap) {
    LOGBRUSH brush{BS_PATTERN, 0, bitmap.value};
    return CreateBrushIndirect(&brush);
}

// The switch accepts only the four known styles and returns an empty Hgdi for any other. A hatch
// index above HS_DIAGCROSS is rejected as well.
Hgdi CreateBrushIndirect(const LOGBRUSH* brush) {
    if (brush == nullptr) return Hgdi{};
    detail::Brush b{*brush, {}};
    b.desc.color &= 0xFFFFFF;
    switch (brush->style) {
    case BS_SOLID:
    case BS_NULL: break;
    case BS_HATCHED:
        if (brush->hatch > static_cast<std::uintptr_t>(HS_DIAGCROSS)) return Hgdi{};
        break;
    case BS_PATTERN: {
        // The handle must name a live bitmap; a pen, font, brush or unknown handle fails.
        GdiObject* o = ObjectOf(Hgdi{brush->hatch});
        detail::Bitmap* bitmap = o ? o->AsBitmap() : nullptr;
        if (bitmap == nullptr) return Hgdi{};
        try {
            // The brush takes its own copy of the pixels, so deleting or redrawing the bitmap
            // afterwards does not change the brush.
            b.pattern = std::make_shared<const Surface>(bitmap->surface);
        } catch (const std::bad_alloc&) {
            return Hgdi{};
        }
        break;
    }
    default: return Hgdi{};
    }
    return AddObject(std::make_unique<GdiObject>(GdiObject{std::move(b)}));
}

Hgdi GetSysColorBrush(int index) {
    if (index < 0 || index > COLOR_MENUBAR) return Hgdi{};
    Hgdi& slot = detail::Table().sysColorBrushes[static_cast<std::size_t>(index)];
    // The colour is read once, when the slot is first filled; later calls return the same brush
    // whatever GetSysColor reports by then.
    if (!slot) slot = detail::AddStock(detail::BrushObject(BS_SOLID, GetSysColor(index)));
    return slot;
}

Hgdi CreateFontIndirect(const LOGFONT* font) {
    if (font == nullptr) return Hgdi{};
    detail::Font f{*font};
    // Forces the face name to end in a NUL even when the caller filled the whole array.
    f.desc.faceName[LF_FACESIZE - 1] = '\0';
    return AddObject(std::make_unique<GdiObject>(GdiObject{f}));
}

// The context is ignored; the result is always one plane at 32 bits per pixel.
Hgdi CreateCompatibleBitmap(Hdc, int width, int height) {
    return CreateBitmap(width, height, 1, 32, nullptr);
}

Hgdi CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1 || bitsPerPixel != 32) return Hgdi{};
    try {
        // The bitmap holds the display's device pixels; each given pixel covers a
        // square of them.
        const int scale = DisplayScale();
        // Checked per dimension before multiplying, so width * scale and height * scale stay
        // within int. With scale 2, width 100 becomes 200 device pixels.
        if (width > INT32_MAX / scale || height > INT32_MAX / scale) return Hgdi{};
        detail::Bitmap bitmap{Surface(width * scale, height * scale), Hdc{}};
        bitmap.surface.SetScale(scale);
        if (bits != nullptr) {
            const auto* words = static_cast<const std::uint32_t*>(bits);
            // `bits` is read as width * height 32-bit words, row by row, and each source pixel is
            // repeated over a scale x scale square. At scale 2, device pixel (3, 5) takes word 2 *
            // width + 1, and the top byte is cleared.
            for (int y = 0; y < height * scale; ++y) {
                std::uint32_t* row = bitmap.surface.Row(y);
                const std::uint32_t* src = words + static_cast<std::size_t>(y / scale) * static_cast<std::size_t>(width);
                for (int x = 0; x < width * scale; ++x) row[x] = src[x / scale] & 0xFFFFFF;
            }
        }
        // The try also covers Surface and make_unique, so running out of memory anywhere here
        // yields an empty handle.
        return AddObject(std::make_unique<GdiObject>(GdiObject{std::move(bitmap)}));
    } catch (const std::bad_alloc&) {
        return Hgdi{};
    }
}

Hgdi GetStockObject(int index) {
    // Valid indices are 0 up to the stock array's size minus one; anything outside returns an
    // empty Hgdi without touching the table.
    if (index < 0 || index >= static_cast<int>(detail::Table().stock.size())) return Hgdi{};
    Hgdi& slot = detail::Table().stock[static_cast<std::size_t>(index)];
    if (!slot) slot = detail::MakeStock(index);
    return slot;
}

bool DeleteObject(Hgdi object) {
    GdiObject* o = ObjectOf(object);
    // An unknown handle, a stock object, or an object still selected into any context is refused
    // and left in place.
    if (o == nullptr || o->stock || o->selections > 0) return false;
    detail::Table().objects.Remove(object);
    return true;
}

}  // namespace os
