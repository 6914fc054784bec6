#pragma once
// Maps a font description to installed font files with fontconfig: the face name,
// weight, slant and pitch go into a pattern, and fontconfig's own substitutions
// (aliases such as "MS Sans Serif" to a sans-serif face) pick the closest file.
// For characters that face lacks, the same pattern ranks every installed face, and
// the first one in that order that has the character draws it.
#include <string>

#include "platform/gdi/Gdi.h"

struct _FcFontSet;

namespace os::detail {

struct FontFile {
    std::string path;
    int index = 0;  // face index inside the file
    friend bool operator==(const FontFile&, const FontFile&) = default;
};

// Starts fontconfig for the life of the program. Whatever keeps fontconfig objects
// in a static calls it first, so that fontconfig is shut down only after them.
void StartFontconfig();

// False when fontconfig has no font at all.
bool MatchFontFile(const LOGFONT& desc, FontFile* out);

// The installed faces ranked for one description, best first.
class FallbackFaces {
public:
    explicit FallbackFaces(const LOGFONT& desc);
    ~FallbackFaces();
    FallbackFaces(const FallbackFaces&) = delete;
    FallbackFaces& operator=(const FallbackFaces&) = delete;

    // The first ranked face that has a glyph for c; false when none has one.
    bool FaceFor(char32_t c, FontFile* out) const;

private:
    _FcFontSet* ranked_ = nullptr;
};

}  // namespace os::detail
