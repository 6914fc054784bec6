#pragma once
// Writes a surface as an 8-bit RGB PNG file, for tests and for people to look at.
#include <string>

#include "platform/base/Surface.h"

namespace os {

// False (and no file, or a partial one removed) when the file cannot be written.
bool SaveSurfacePng(const Surface& surface, const std::string& path);

}  // namespace os
