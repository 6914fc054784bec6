#pragma once
// The patch path from the patcher's command line.
#include <string>

namespace patcher {

// Drops the program's own name (quoted or not) and returns everything after it,
// trimmed and without surrounding double quotes; empty when nothing follows. A
// second argument is part of the path, spaces included.
std::string PatchPathFromCommandLine(std::string line);

}  // namespace patcher
