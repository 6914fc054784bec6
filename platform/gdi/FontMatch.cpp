#include "platform/gdi/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace os::detail {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Text(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

// fontconfig keeps its configuration and caches until FcFini. Releasing them at exit
// leaves leak checkers with our own allocations only.
struct FontconfigSession {
    FontconfigSession() { FcInit(); }
    ~FontconfigSession() { FcFini(); }
};

// The description as a fontconfig pattern, with the configuration's substitutions
// applied; null when out of memory.
PatternPtr PatternOf(const LOGFONT& desc) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return pattern;
    const bool fixed = (desc.pitchAndFamily & 3) == FIXED_PITCH;
    // An empty face name asks for the desktop's default face of the requested pitch.
    if (desc.faceName[0] != '\0') FcPatternAddString(pattern.get(), FC_FAMILY, Text(desc.faceName));
    if (fixed) {
        FcPatternAddString(pattern.get(), FC_FAMILY, Text("monospace"));
        FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
    } else if (desc.faceName[0] == '\0') {
        FcPatternAddString(pattern.get(), FC_FAMILY, Text("sans-serif"));
    }
    const int weight = desc.weight > 0 ? desc.weight : FW_NORMAL;
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, desc.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

bool FileOf(FcPattern* match, FontFile* out) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return false;
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    out->path = reinterpret_cast<const char*>(file);
    out->index = index;
    return true;
}

}  // namespace

void StartFontconfig() { static FontconfigSession session; }

bool MatchFontFile(const LOGFONT& desc, FontFile* out) {
    StartFontconfig();
    PatternPtr pattern = PatternOf(desc);
    if (!pattern) return false;
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    return match && FileOf(match.get(), out);
}

FallbackFaces::FallbackFaces(const LOGFONT& desc) {
    StartFontconfig();
    PatternPtr pattern = PatternOf(desc);
    if (!pattern) return;
    FcResult result = FcResultNoMatch;
    // Trimmed: a face that adds no character to those ranked above it is left out;
    // it could never be the first to have one.
    ranked_ = FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result);
}

FallbackFaces::~FallbackFaces() {
    if (ranked_ != nullptr) FcFontSetDestroy(ranked_);
}

bool FallbackFaces::FaceFor(char32_t c, FontFile* out) const {
    if (ranked_ == nullptr) return false;
    for (int i = 0; i < ranked_->nfont; ++i) {
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(ranked_->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch) continue;
        if (FcCharSetHasChar(chars, static_cast<FcChar32>(c)) && FileOf(ranked_->fonts[i], out)) return true;
    }
    return false;
}

}  // namespace os::detail
