#pragma once
// A font at one size: the face file that fontconfig chose for a font description,
// opened with FreeType, its cell metrics and a cache of rendered glyphs.
//
// Metrics follow the cell model of the interface: a positive height is the cell
// height (ascent + descent), split in the proportion of the face's OS/2 win ascent
// and descent; a negative height is the em height; 0 is a cell height of 16.
// Measuring and drawing read the same integer advances from the same glyph
// records, hinted once in one mode, so a measured width is exactly where the next
// character is drawn.
//
// A character the face lacks comes from the first face in fontconfig's ranking for
// the same description that has it, at the same em size and on the same baseline;
// the cell metrics stay those of the matched face. Its glyph is kept in this
// instance's cache like any other, so measuring and drawing still agree.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/FontMatch.h"
#include "platform/gdi/Gdi.h"

struct FT_FaceRec_;

namespace os::detail {

struct Glyph {
    int advance = 0;  // pixels to the next character's origin
    int left = 0;     // ink box relative to the origin on the baseline (y grows downwards)
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;  // width x rows, 0 (none) to 255 (full)
};

class FontInstance {
public:
    // The shared instance for a description, made on first request; nullptr when no
    // font file can be found or opened. Instances live until the program ends.
    static FontInstance* For(const LOGFONT& desc);

    FontInstance(const FontInstance&) = delete;
    FontInstance& operator=(const FontInstance&) = delete;
    ~FontInstance();

    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int CellHeight() const { return ascent_ + descent_; }
    double EmPixels() const { return em_; }
    // Rows below the baseline where the underline starts, and its thickness.
    int UnderlineOffset() const { return underlineOffset_; }
    int UnderlineThickness() const { return underlineThickness_; }
    // Rows above the baseline where the strike-out line ends (its lowest row), and its thickness.
    int StrikeOutOffset() const { return strikeOffset_; }
    int StrikeOutThickness() const { return strikeThickness_; }
    const std::string& File() const { return file_; }

    const Glyph& GlyphOf(char32_t c);
    int Advance(char32_t c) { return GlyphOf(c).advance; }
    // The advance of an ASCII character (below 0x80), from a flat table: measuring a
    // long text costs one load per byte instead of a decode and a glyph lookup.
    int AsciiAdvance(unsigned char c) {
        int& a = asciiAdvance_[c & 0x7F];
        if (a < 0) a = GlyphOf(c & 0x7F).advance;
        return a;
    }

private:
    // The instance for a description: its cell height decides the size.
    FontInstance(FT_FaceRec_* face, std::string file, std::int32_t height, const LOGFONT& desc);
    // A face that stands in for another one's missing characters, at that one's em.
    FontInstance(FT_FaceRec_* face, std::string file, double em);
    void SetMetrics(std::int32_t height, double em);
    Glyph Render(char32_t c);
    // The face that draws c in place of this one; null when none has it.
    FontInstance* FallbackFor(char32_t c);

    FT_FaceRec_* face_;
    std::string file_;
    // The description this instance was first made for, to rank fallback faces by;
    // empty for an instance that is itself a fallback.
    std::optional<LOGFONT> desc_;
    std::unique_ptr<FallbackFaces> fallbacks_;  // ranked when first needed
    double em_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
    int underlineOffset_ = 1;
    int underlineThickness_ = 1;
    int strikeOffset_ = 0;
    int strikeThickness_ = 1;
    std::array<std::unique_ptr<Glyph>, 256> latin_;
    std::array<int, 128> asciiAdvance_ = MakeUnknownAdvances();
    static constexpr std::array<int, 128> MakeUnknownAdvances() {
        std::array<int, 128> a{};
        for (int& v : a) v = -1;
        return a;
    }
    std::unordered_map<char32_t, Glyph> others_;

    friend class FontCache;
};

}  // namespace os::detail
