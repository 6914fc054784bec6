// Pens, brushes and fonts: lazy platform objects, change notification, colour
// comparison, Assign, and the platform descriptions they are made from.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "PaintTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "ui/paint/DefaultFont.h"
#include "ui/paint/XBrush.h"
#include "ui/paint/XFont.h"
#include "ui/paint/XPen.h"

namespace ui {
namespace {

using test::Alive;
using test::ChangeLog;

// Every attribute of a graphic object, as text, so that rows can compare objects.
std::string Describe(XGraphicObject& o) {
    // Checks the pen, brush and font wrappers: how colours resolve and compare, that platform
    // objects are created only when asked for, and OnChange counts and their order. It also covers
    // Assign between classes and how attributes map onto the LOGPEN, LOGBRUSH and LOGFONT
    // descriptions. ChangeLog records each notification, together with whether the sender's
    // platform object was still alive at that moment. Describe flattens every attribute into one
    // string, so that a whole object can be compared before and after a call.
    std::string s = std::to_string(o.Color);
    // The colour comes first and the class name is then put in front. An object of none of the
    // three classes is described by its colour number alone.
    if (auto* pen = dynamic_cast<XPen*>(&o)) {
        s = "pen " + s + " w" + std::to_string(pen->PenWidth) + " s" + std::to_string(pen->PenStyle) + " m" +
            std::to_string(pen->PenMode);
    } else if (auto* brush = dynamic_cast<XBrush*>(&o)) {
        s = "brush " + s + " s" + std::to_string(brush->BrushStyle) + " b" + std::to_string(brush->PatternBitmap.value);
    } else if (auto* font = dynamic_cast<XFont*>(&o)) {
        s = "font " + s + " h" + std::to_string(font->FontHeight) + " p" + std::to_string(font->FontPitch) + " st" +
            std::to_string(font->FontStyle) + " cs" + std::to_string(font->CharSet) + " " + font->FaceName;
    }
    return s;
}

// ColorNone passes through unchanged, and a system colour resolves to its RGB value.
TEST(Colours, ResolveAndBlend) {
    EXPECT_EQ(ResolveColor(ColorNone), ColorNone);
    EXPECT_EQ(ResolveColor(ColorButtonFace), 0xC0C0C0u);
    // The lowest bit of every channel is lost, so white with white is not white.
    EXPECT_EQ(BlendColors(0xFFFFFF, 0xFFFFFF), 0xFEFEFEu);
}

// held is the colour already in the pen, set is the colour passed to SetColor, and changes says
// whether a notification is expected.
struct SetColorCase {
    const char* name;
    ColorValue held;
    ColorValue set;
    bool changes;
};

// Colours are compared after resolving. When the two resolve to the same value, nothing is
// notified and Color keeps the held value. ColorNone counts as different from black. The platform
// object is made before the call, so the test can check whether it was dropped.
TEST(GraphicObject, SetColorComparesResolvedColours) {
    ASSERT_EQ(ResolveColor(ColorButtonFace), 0xC0C0C0u);
    ASSERT_EQ(ResolveColor(ColorWindow), ResolveColor(0x8000000E));  // window and highlight text: both white
    const SetColorCase cases[] = {
        {"button face over its own RGB value", 0xC0C0C0, ColorButtonFace, false},
        {"button face over another RGB value", 0x123456, ColorButtonFace, true},
        {"RGB value over the system colour it equals", ColorButtonFace, 0xC0C0C0, false},
        {"two system colours of one value", ColorWindow, 0x8000000E, false},
        {"another system colour", ColorButtonFace, ColorWindow, true},
        {"no colour", 0x000000, ColorNone, true},
    };
    for (const SetColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        XPen pen;
        pen.Color = c.held;
        const os::Hgdi before = pen.GetObjectHandle();
        ASSERT_TRUE(before);
        ChangeLog log;
        log.Watch(pen);
        pen.SetColor(c.set);
        EXPECT_EQ(log.count, c.changes ? 1 : 0);
        EXPECT_EQ(pen.Color, c.changes ? c.set : c.held);
        // A change drops the platform object, after the owner heard of it.
        EXPECT_EQ(Alive(before), !c.changes);
        EXPECT_EQ(static_cast<bool>(pen.ObjectHandle), !c.changes);
        // The platform object must still exist when the owner is notified; it is deleted only
        // afterwards.
        EXPECT_FALSE(log.handleGoneAtCall);
        if (c.changes) {
            EXPECT_EQ(log.handles.front(), before);
        }
    }
}

// No handle exists until the first GetObjectHandle call. Later calls return the same handle, and
// destruction deletes it without raising OnChange.
TEST(GraphicObject, PlatformObjectIsMadeOnDemandAndDeletedWithoutNotice) {
    ChangeLog log;
    os::Hgdi handle;
    {
        XBrush brush;
        log.Watch(brush);
        EXPECT_FALSE(brush.ObjectHandle);
        handle = brush.GetObjectHandle();
        ASSERT_TRUE(handle);
        EXPECT_EQ(brush.GetObjectHandle(), handle);
        EXPECT_TRUE(Alive(handle));
    }
    EXPECT_FALSE(Alive(handle));
    EXPECT_EQ(log.count, 0);
}

// The rows that keep the default show that a pen starts solid in copy mode, and a brush starts
// solid with no pattern bitmap. Setting a value equal to the current one notifies nobody.
TEST(GraphicObject, SettersChangeOnlyOnANewValue) {
    struct Row {
        const char* name;
        std::function<void(XPen&, XBrush&)> act;
        int changes;
    };
    const os::Hgdi bitmap = os::CreateBitmap(2, 2, 1, 32, nullptr);
    // The pattern row clears PatternBitmap again after setting it, so the brush's destructor does
    // not delete the bitmap; the test deletes it at the end instead.
    const Row rows[] = {
        {"pen style kept", [](XPen& p, XBrush&) { p.SetPenStyle(PenSolid); }, 0},
        {"pen style", [](XPen& p, XBrush&) { p.SetPenStyle(PenDot); }, 1},
        {"pen mode kept", [](XPen& p, XBrush&) { p.SetPenMode(PenModeCopy); }, 0},
        {"pen mode", [](XPen& p, XBrush&) { p.SetPenMode(14); }, 1},
        {"brush style kept", [](XPen&, XBrush& b) { b.SetBrushStyle(BrushSolid); }, 0},
        {"brush style", [](XPen&, XBrush& b) { b.SetBrushStyle(BrushClear); }, 1},
        {"pattern bitmap kept", [](XPen&, XBrush& b) { b.SetPatternBitmap(os::Hgdi{}); }, 0},
        {"pattern bitmap", [bitmap](XPen&, XBrush& b) { b.SetPatternBitmap(bitmap); b.PatternBitmap = {}; }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        XPen pen;
        XBrush brush;
        ChangeLog log;
        log.Watch(pen);
        log.Watch(brush);
        row.act(pen, brush);
        EXPECT_EQ(log.count, row.changes);
    }
    os::DeleteObject(bitmap);
}

// target and source are factories, so each case gets fresh objects. targetHoldsHandle makes the
// target's platform object before Assign, copies is the expected result of Assign, and changes is
// the expected number of notifications.
struct AssignCase {
    const char* name;
    std::function<std::unique_ptr<XGraphicObject>()> target;
    std::function<std::unique_ptr<XGraphicObject>()> source;
    bool targetHoldsHandle;
    bool copies;
    int changes;
};

// Builds a default T, applies the optional setup and returns it through the base class.
template <class T>
std::function<std::unique_ptr<XGraphicObject>()> Make(std::function<void(T&)> setup = {}) {
    return [setup] {
        auto object = std::make_unique<T>();
        if (setup) setup(*object);
        return std::unique_ptr<XGraphicObject>(std::move(object));
    };
}

// A font subclass, used to show that Assign accepts a derived class of the target's own class.
class XFontOfItsOwn : public XFont {};

// Traced counts: a source of another class is refused with no notification. Equal objects give 0
// changes, or 1 when a held handle has to be dropped. Differing pens and brushes give 1 change,
// plus 1 more when a held handle is dropped. Fonts give 2, before and after the copy, or 3 with a
// held handle. Face names that differ only in case count as different.
TEST(GraphicObject, AssignCopiesOnlyFromItsOwnClassAndOnlyWhatDiffers) {
    const AssignCase cases[] = {
        {"brush into pen", Make<XPen>([](XPen& p) { p.PenWidth = 2; }), Make<XBrush>(), true, false, 0},
        {"font into brush", Make<XBrush>(), Make<XFont>(), false, false, 0},
        {"equal pens, no platform object", Make<XPen>(), Make<XPen>(), false, false, 0},
        {"equal pens, platform object dropped", Make<XPen>(), Make<XPen>(), true, false, 1},
        {"equal fonts, platform font dropped", Make<XFont>(), Make<XFont>(), true, false, 1},
        {"pens", Make<XPen>(), Make<XPen>([](XPen& p) { p.PenWidth = 3; p.PenStyle = PenDot; p.PenMode = 14; p.Color = 0xFF; }),
         false, true, 1},
        {"pens, dropping the platform object is a change of its own", Make<XPen>(),
         Make<XPen>([](XPen& p) { p.PenWidth = 3; }), true, true, 2},
        {"brushes", Make<XBrush>(), Make<XBrush>([](XBrush& b) { b.BrushStyle = BrushCross; b.Color = 0xFF00; }), false,
         true, 1},
        {"fonts change twice", Make<XFont>(),
         Make<XFont>([](XFont& f) { f.FontHeight = 18; f.FontStyle = FontBold; f.FontPitch = 2; f.CharSet = 0; }), false,
         true, 2},
        {"fonts holding a platform font", Make<XFont>(), Make<XFont>([](XFont& f) { f.FontHeight = 18; }), true, true, 3},
        {"face names differ in case only", Make<XFont>([](XFont& f) { f.FaceName = "Arial"; }),
         Make<XFont>([](XFont& f) { f.FaceName = "arial"; }), false, true, 2},
        {"a derived font is a font", Make<XFont>(), Make<XFontOfItsOwn>([](XFontOfItsOwn& f) { f.Color = 0xFF; }), false,
         true, 2},
    };
    for (const AssignCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = c.target();
        auto source = c.source();
        // The handle is made before the log starts watching, so only Assign's own notifications
        // are counted.
        const os::Hgdi held = c.targetHoldsHandle ? target->GetObjectHandle() : os::Hgdi{};
        const std::string before = Describe(*target);
        ChangeLog log(&Describe);
        log.Watch(*target);

        EXPECT_EQ(target->Assign(source.get()), c.copies);
        EXPECT_EQ(log.count, c.changes);
        // A refused or no-op Assign must leave every attribute of the target unchanged.
        EXPECT_EQ(Describe(*target), c.copies ? Describe(*source) : before);
        if (c.changes > 0) {
            // The owner hears of the change before the copy; a font once more after it.
            EXPECT_EQ(log.seen.front(), before);
            if (c.copies && dynamic_cast<XFont*>(target.get()) != nullptr) {
                EXPECT_EQ(log.seen.back(), Describe(*source));
            }
            // Any notification leaves the target without a platform object.
            EXPECT_FALSE(target->ObjectHandle);
        }
        // A handle made beforehand survives only when Assign raised no change.
        if (held) {
            EXPECT_EQ(Alive(held), c.changes == 0);
        }
        EXPECT_FALSE(log.handleGoneAtCall);
    }
}

// Assigning an object to itself returns false, raises nothing and keeps the very same platform
// object.
TEST(GraphicObject, AssignFromItselfKeepsItsPlatformObject) {
    XFont font;
    const os::Hgdi handle = font.GetObjectHandle();
    ChangeLog log;
    log.Watch(font);
    EXPECT_FALSE(font.Assign(&font));
    EXPECT_EQ(log.count, 0);
    EXPECT_EQ(font.ObjectHandle, handle);
    EXPECT_TRUE(Alive(handle));
}

// Each style maps to a platform style, and the unknown style 9 falls back to PS_SOLID. The width
// is passed through, and the system colour is resolved to RGB before it goes into the description.
TEST(Pen, DescriptionFollowsTheAttributes) {
    struct Row {
        std::uint8_t style;
        unsigned platformStyle;
    };
    const Row rows[] = {
        {PenSolid, os::PS_SOLID},   {PenDash, os::PS_DASH},   {PenDot, os::PS_DOT},
        {PenDashDot, os::PS_DASHDOT}, {PenDashDotDot, os::PS_DASHDOTDOT}, {PenClear, os::PS_NULL},
        {PenInsideFrame, os::PS_INSIDEFRAME}, {9, os::PS_SOLID},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.style));
        XPen pen;
        pen.PenStyle = row.style;
        pen.PenWidth = 3;
        pen.Color = 0x8000000D;  // highlight: dark blue
        os::detail::GdiObject* o = os::detail::ObjectOf(pen.GetObjectHandle());
        ASSERT_TRUE(o != nullptr && o->AsPen() != nullptr);
        const os::LOGPEN& desc = o->AsPen()->desc;
        EXPECT_EQ(desc.style, row.platformStyle);
        EXPECT_EQ(desc.width.x, 3);
        EXPECT_EQ(desc.color, 0x800000u);
    }
}

// The high bit of the style is masked off, so 0x80 | BrushCross acts as cross. Style 8 makes no
// object and caches no failure. A pattern bitmap overrides the style and travels in the hatch
// field. The default colour resolves to 0xC0C0C0 in every row.
TEST(Brush, DescriptionFollowsTheAttributes) {
    struct Row {
        const char* name;
        std::uint8_t style;
        bool pattern;
        bool made;
        unsigned platformStyle;
        std::uintptr_t hatch;
    };
    const Row rows[] = {
        {"solid", BrushSolid, false, true, os::BS_SOLID, 0},
        {"clear", BrushClear, false, true, os::BS_NULL, 0},
        {"horizontal", BrushHorizontal, false, true, os::BS_HATCHED, os::HS_HORIZONTAL},
        {"vertical", BrushVertical, false, true, os::BS_HATCHED, os::HS_VERTICAL},
        {"diagonal down", BrushFDiagonal, false, true, os::BS_HATCHED, os::HS_FDIAGONAL},
        {"diagonal up", BrushBDiagonal, false, true, os::BS_HATCHED, os::HS_BDIAGONAL},
        {"cross", BrushCross, false, true, os::BS_HATCHED, os::HS_CROSS},
        {"diagonal cross", BrushDiagCross, false, true, os::BS_HATCHED, os::HS_DIAGCROSS},
        {"high bit is masked", 0x80 | BrushCross, false, true, os::BS_HATCHED, os::HS_CROSS},
        {"no such hatch: refused", 8, false, false, 0, 0},
        {"pattern wins over the style", BrushClear, true, true, os::BS_PATTERN, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        XBrush brush;
        brush.BrushStyle = row.style;
        if (row.pattern) brush.SetPatternBitmap(os::CreateBitmap(2, 2, 1, 32, nullptr));
        const os::Hgdi handle = brush.GetObjectHandle();
        ASSERT_EQ(static_cast<bool>(handle), row.made);
        if (!row.made) {
            // Nothing is kept, so the next request tries again.
            EXPECT_FALSE(brush.ObjectHandle);
            EXPECT_FALSE(brush.GetObjectHandle());
            continue;
        }
        const os::LOGBRUSH& desc = os::detail::ObjectOf(handle)->AsBrush()->desc;
        EXPECT_EQ(desc.style, row.platformStyle);
        EXPECT_EQ(desc.color, 0xC0C0C0u);
        EXPECT_EQ(desc.hatch, row.pattern ? brush.PatternBitmap.value : row.hatch);
    }
}

// SetPatternBitmap does not delete the bitmap it replaces. A brush copied with Assign shares the
// handle but does not delete it. The owning brush deletes the bitmap it holds when it is
// destroyed. The final DeleteObject returns true, which shows the first bitmap was never deleted.
TEST(Brush, OwnsTheBitmapItWasGivenButNotOneItCopied) {
    const os::Hgdi first = os::CreateBitmap(2, 2, 1, 32, nullptr);
    const os::Hgdi second = os::CreateBitmap(2, 2, 1, 32, nullptr);
    {
        XBrush owner;
        owner.SetPatternBitmap(first);
        owner.SetPatternBitmap(second);
        // Replacing the bitmap leaves the previous one to its caller.
        EXPECT_TRUE(Alive(first));
        {
            XBrush copy;
            ASSERT_TRUE(copy.Assign(&owner));
            EXPECT_EQ(copy.PatternBitmap, second);
            ASSERT_TRUE(copy.GetObjectHandle());
        }
        EXPECT_TRUE(Alive(second));
        ASSERT_TRUE(owner.GetObjectHandle());
    }
    EXPECT_FALSE(Alive(second));
    EXPECT_TRUE(os::DeleteObject(first));
}

// A font copies DefaultFont when it is constructed. Changing DefaultFont afterwards affects only
// fonts made later, so the first font keeps height 0.
TEST(Font, StartsFromTheDefaultFont) {
    test::DefaultFontGuard guard;
    XFont start;
    EXPECT_EQ(Describe(start), "font " + std::to_string(0x80000008u) + " h0 p0 st0 cs1 MS Sans Serif");
    DefaultFont.FontHeight = 18;
    DefaultFont.FaceName = "DejaVu Sans";
    XFont later;
    EXPECT_EQ(later.FontHeight, 18);
    EXPECT_EQ(later.FaceName, "DejaVu Sans");
    EXPECT_EQ(start.FontHeight, 0);
}

// In these rows, bold gives weight 700 and plain gives 400. Each other style bit sets its own flag
// to 1. Pitch 1 is variable, 2 is fixed, and any other value is default. The exact face "Default"
// is replaced by DefaultFont's face at the moment the platform font is made, and faces are cut to
// 31 characters. FaceName itself is never altered.
TEST(Font, DescriptionFollowsTheAttributes) {
    test::DefaultFontGuard guard;
    struct Row {
        const char* name;
        std::uint8_t style;
        std::uint8_t pitch;
        std::string face;
        int weight;
        int italic, underline, strikeOut;
        int pitchAndFamily;
        std::string platformFace;
    };
    const std::string longFace(40, 'x');
    const Row rows[] = {
        {"plain", 0, 0, "Arial", 400, 0, 0, 0, os::DEFAULT_PITCH, "Arial"},
        {"bold", FontBold, 0, "Arial", 700, 0, 0, 0, os::DEFAULT_PITCH, "Arial"},
        {"other style bits", FontItalic | FontUnderline | FontStrikeOut, 0, "Arial", 400, 1, 1, 1, os::DEFAULT_PITCH,
         "Arial"},
        {"variable pitch", 0, 1, "Arial", 400, 0, 0, 0, os::VARIABLE_PITCH, "Arial"},
        {"fixed pitch", 0, 2, "Arial", 400, 0, 0, 0, os::FIXED_PITCH, "Arial"},
        {"unknown pitch", 0, 3, "Arial", 400, 0, 0, 0, os::DEFAULT_PITCH, "Arial"},
        {"Default is looked up when the font is made", 0, 0, "Default", 400, 0, 0, 0, os::DEFAULT_PITCH, "Courier New"},
        {"default in lower case is a face name", 0, 0, "default", 400, 0, 0, 0, os::DEFAULT_PITCH, "default"},
        {"long names are cut to 31 characters", 0, 0, longFace, 400, 0, 0, 0, os::DEFAULT_PITCH, longFace.substr(0, 31)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The default face is changed after the font is built, which proves that "Default" is
        // resolved when the platform font is made, not when the XFont is constructed.
        DefaultFont.FaceName = "MS Sans Serif";
        XFont font;
        font.FontStyle = row.style;
        font.FontPitch = row.pitch;
        font.FaceName = row.face;
        font.FontHeight = 18;
        font.CharSet = 0;
        DefaultFont.FaceName = "Courier New";
        const os::LOGFONT& desc = os::detail::ObjectOf(font.GetObjectHandle())->AsFont()->desc;
        EXPECT_EQ(desc.height, 18);
        EXPECT_EQ(desc.weight, row.weight);
        EXPECT_EQ(desc.italic, row.italic);
        EXPECT_EQ(desc.underline, row.underline);
        EXPECT_EQ(desc.strikeOut, row.strikeOut);
        EXPECT_EQ(desc.charSet, 0);
        EXPECT_EQ(desc.pitchAndFamily, row.pitchAndFamily);
        EXPECT_EQ(std::string(desc.faceName), row.platformFace);
        EXPECT_EQ(font.FaceName, row.face);
    }
}

}  // namespace
}  // namespace ui
