#pragma once
// Maps a font description to an installed font file with fontconfig: the face name,
// weight, slant and pitch go into a pattern, and fontconfig's own substitutions
// (aliases such as "MS Sans Serif" to a sans-serif face) pick the closest file.
#include <string>

#include "platform/gdi/Gdi.h"

namespace os::detail {

struct FontFile {
    std::string path;
    int index = 0;  // face index inside the file
};

// False when fontconfig has no font at all.
bool MatchFontFile(const LOGFONT& desc, FontFile* out);

}  // namespace os::detail
