/*
 * Turns a LOGFONT description into a sized FreeType face and renders its glyphs as 8-bit coverage
 * maps. FontCache, a process-wide singleton, finds instances through two maps. One is keyed by the
 * normalised description, so repeated requests skip matching. The other is keyed by file, index
 * and height, so descriptions that match the same file share one face. Each instance renders a
 * glyph on first use and keeps it. A character the face lacks is rendered by a fallback face,
 * found through FallbackFaces and cached by file and em size.
 */
#include "platform/gdi/FontInstance.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace os::detail {

namespace {

// One hinting mode for every glyph: measuring and drawing both read the advance of
// the glyph as loaded here. Embedded bitmaps are skipped so that every size is drawn
// from outlines in the same way.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP;

// A description beyond this size would only make huge glyph buffers.
constexpr std::int32_t kMaxCellHeight = 2048;

// The sign is kept because SetMetrics reads a positive height as cell height and a negative one as
// em size; for example, 5000 becomes 2048 and -3000 becomes -2048.
std::int32_t CellKey(std::int32_t height) {
    return std::clamp(height, -kMaxCellHeight, kMaxCellHeight);
}

}  // namespace

// Owns the FreeType library and every instance; destroyed at exit, instances first.
class FontCache {
public:
    static FontCache& Get() {
        static FontCache cache;
        return cache;
    }

    FontInstance* For(const LOGFONT& desc) {
        const std::int32_t height = CellKey(desc.height);
        // A weight of 0 or below counts as FW_NORMAL, and only the low two bits of pitchAndFamily
        // count, so descriptions that differ only in these ways share an entry.
        auto request = std::make_tuple(std::string(desc.faceName), desc.weight > 0 ? desc.weight : FW_NORMAL,
                                       desc.italic != 0, desc.pitchAndFamily & 3, height);
        auto known = byRequest_.find(request);
        if (known != byRequest_.end()) return known->second;

        FontInstance* instance = nullptr;
        FontFile file;
        if (library_ != nullptr && MatchFontFile(desc, &file)) {
            auto key = std::make_tuple(file.path, file.index, height);
            auto it = byFile_.find(key);
            if (it != byFile_.end()) {
                instance = it->second.get();
            } else {
                FT_Face face = nullptr;
                // If FT_New_Face fails, nothing is added to byFile_, so a later request with
                // another description for the same file tries to open it again.
                if (FT_New_Face(library_, file.path.c_str(), file.index, &face) == 0) {
                    std::unique_ptr<FontInstance> made(new FontInstance(face, file.path, height, desc));
                    instance = made.get();
                    byFile_.emplace(key, std::move(made));
                }
            }
        }
        // A failed match or face is cached as null too, so that request is not retried and callers
        // must handle a null instance.
        byRequest_.emplace(request, instance);
        return instance;
    }

    // A face standing in for missing characters, at the em size of the face it helps;
    // null when it cannot be opened.
    FontInstance* Fallback(const FontFile& file, double em) {
        // The em is keyed in 1/64 units, the 26.6 precision used for the size, so ems that round
        // to the same value share one face.
        auto key = std::make_tuple(file.path, file.index, std::lround(em * 64));
        auto it = fallbacks_.find(key);
        if (it != fallbacks_.end()) return it->second.get();
        FontInstance* instance = nullptr;
        FT_Face face = nullptr;
        if (library_ != nullptr && FT_New_Face(library_, file.path.c_str(), file.index, &face) == 0) {
            std::unique_ptr<FontInstance> made(new FontInstance(face, file.path, em));
            instance = made.get();
            fallbacks_.emplace(key, std::move(made));
        } else {
            fallbacks_.emplace(key, nullptr);
        }
        return instance;
    }

private:
    FontCache() {
        // Instances keep fontconfig objects, so fontconfig must outlive this cache.
        StartFontconfig();
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~FontCache() {
        // Maps are cleared in this order so byRequest_'s raw pointers go before the instances they
        // point to, and every face is freed by its instance before FT_Done_FreeType releases the
        // library.
        byRequest_.clear();
        byFile_.clear();
        fallbacks_.clear();
        if (library_ != nullptr) FT_Done_FreeType(library_);
    }

    FT_Library library_ = nullptr;
    std::map<std::tuple<std::string, int, bool, int, std::int32_t>, FontInstance*> byRequest_;
    std::map<std::tuple<std::string, int, std::int32_t>, std::unique_ptr<FontInstance>> byFile_;
    std::map<std::tuple<std::string, int, long>, std::unique_ptr<FontInstance>> fallbacks_;
};

FontInstance* FontInstance::For(const LOGFONT& desc) { return FontCache::Get().For(desc); }

FontInstance::FontInstance(FT_FaceRec_* face, std::string file, std::int32_t height, const LOGFONT& desc)
    : face_(face), file_(std::move(file)), desc_(desc) {
    SetMetrics(height, 0);
}

FontInstance::FontInstance(FT_FaceRec_* face, std::string file, double em) : face_(face), file_(std::move(file)) {
    SetMetrics(0, em);
}

// A positive em (a fallback face) sets the size directly; otherwise the height does.
void FontInstance::SetMetrics(std::int32_t height, double em) {
    FT_Face face = face_;
    // A face reporting no units per em is treated as having 2048.
    const double upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    double winAscent = face->ascender;
    double winDescent = -face->descender;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The OS/2 Windows ascent and descent are preferred when the table is present; FreeType marks
    // a missing OS/2 table with version 0xFFFF.
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
    }
    // With no usable vertical metrics at all, an 80/20 split of the em is used instead.
    if (winAscent + winDescent <= 0) {
        winAscent = upem * 0.8;
        winDescent = upem * 0.2;
    }

    // A height of 0 means a default 16-pixel cell.
    if (height == 0) height = 16;
    if (em > 0) {
        em_ = em;
        ascent_ = static_cast<int>(std::lround(winAscent * em_ / upem));
        descent_ = static_cast<int>(std::lround(winDescent * em_ / upem));
    } else if (height > 0) {
        // The cell height is given: the em is what makes ascent plus descent fill it.
        em_ = height * upem / (winAscent + winDescent);
        // Example: height 20, upem 2048, ascent 1854, descent 434 gives em 20·2048/2288 ≈ 17.9,
        // ascent round(16.2) = 16 and descent 4.
        ascent_ = static_cast<int>(std::lround(height * winAscent / (winAscent + winDescent)));
        descent_ = height - ascent_;
    } else {
        // For example, -12 gives em 12, and ascent and descent follow the face's proportions at
        // that size.
        em_ = -height;
        ascent_ = static_cast<int>(std::lround(winAscent * em_ / upem));
        descent_ = static_cast<int>(std::lround(winDescent * em_ / upem));
    }
    // The size is in 26.6 fixed point at 72 dpi, so one point equals one pixel. The em is held at
    // 1 or more so a tiny request still sets a valid size.
    FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(std::max(em_, 1.0) * 64)), 72, 72);

    const double scale = em_ / upem;
    if (face->underline_thickness > 0) {
        underlineThickness_ = std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
        const int centre = static_cast<int>(std::lround(-face->underline_position * scale));
        // The offset runs down from the baseline to the line's top: the face's centre line moved
        // up by half the thickness, and kept at least 1.
        underlineOffset_ = std::max(1, centre - (underlineThickness_ - 1) / 2);
    }
    // The underline is pulled up so it stays within the descent, but never above the baseline.
    if (underlineOffset_ + underlineThickness_ > descent_) {
        underlineOffset_ = std::max(0, descent_ - underlineThickness_);
    }
    if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        strikeThickness_ = std::max(1, static_cast<int>(std::lround(os2->yStrikeoutSize * scale)));
        strikeOffset_ = static_cast<int>(std::lround(os2->yStrikeoutPosition * scale));
    } else {
        strikeThickness_ = underlineThickness_;
        // Without OS/2 strikeout data, the strike takes the underline thickness and sits a third
        // of the ascent above the baseline.
        strikeOffset_ = ascent_ / 3;
    }
}

FontInstance::~FontInstance() { FT_Done_Face(face_); }

const Glyph& FontInstance::GlyphOf(char32_t c) {
    // Codes below latin_.size() go in a fixed array filled on first use; all others go in a map.
    // Either way each glyph is rendered once.
    if (c < latin_.size()) {
        std::unique_ptr<Glyph>& slot = latin_[c];
        if (!slot) slot = std::make_unique<Glyph>(Render(c));
        return *slot;
    }
    auto it = others_.find(c);
    if (it == others_.end()) it = others_.emplace(c, Render(c)).first;
    return it->second;
}

FontInstance* FontInstance::FallbackFor(char32_t c) {
    // Only instances made from a description look for fallbacks, so a fallback face never chains
    // on to another one.
    if (!desc_) return nullptr;
    if (!fallbacks_) fallbacks_ = std::make_unique<FallbackFaces>(*desc_);
    FontFile file;
    // A match that points back to this face's own file is refused, since opening it again would
    // only draw the same missing-glyph box.
    if (!fallbacks_->FaceFor(c, &file) || file.path == file_) return nullptr;
    return FontCache::Get().Fallback(file, em_);
}

Glyph FontInstance::Render(char32_t c) {
    Glyph g;
    const FT_UInt index = FT_Get_Char_Index(face_, c);
    // Control characters have no glyph anywhere; they keep the face's own box.
    if (index == 0 && c >= 0x20) {
        if (FontInstance* other = FallbackFor(c)) return other->Render(c);
    }
    // A character no face has is drawn as the face's missing-glyph box (index 0).
    if (FT_Load_Glyph(face_, index, kLoadFlags) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    // The advance is in 26.6 fixed point; adding 32 before the shift rounds to the nearest pixel,
    // so 600 (9.375 px) gives 9.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // A slot already in bitmap format is used as it is; any other format is rendered as 8-bit
    // anti-aliased gray.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    // Glyphs without ink, such as a space, keep their advance and an empty coverage map.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return g;
    g.left = slot->bitmap_left;
    // top is stored as a distance down from the baseline, so it is negative for ink above the
    // baseline.
    g.top = -slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows));
    // Gray levels are rescaled to 0..255; with num_grays 16, a value of 15 becomes 255.
    const int levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
    for (int y = 0; y < g.rows; ++y) {
        // Rows are addressed by pitch, which can be larger than the width because of row padding.
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::uint8_t* dst = g.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width);
        if (levels == 255) {
            std::memcpy(dst, src, static_cast<std::size_t>(g.width));
        } else {
            for (int x = 0; x < g.width; ++x) dst[x] = static_cast<std::uint8_t>(src[x] * 255 / levels);
        }
    }
    return g;
}

}  // namespace os::detail
