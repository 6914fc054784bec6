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

}  // namespace

bool MatchFontFile(const LOGFONT& desc, FontFile* out) {
    static FontconfigSession session;
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return false;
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

    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) return false;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return false;
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    out->path = reinterpret_cast<const char*>(file);
    out->index = index;
    return true;
}

}  // namespace os::detail
