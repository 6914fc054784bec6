#pragma once
// One run of the patcher: find the file a patch was made for, check it, keep it under
// a numbered backup name and write the new version in its place.
#include <string>

#include "patcher/Messages.h"

namespace patcher {

// Runs over the process's command line and returns the report to show. Nothing on
// disk changes unless the patch and the target have been checked (the first format's
// whole command stream; the compact format's checksums of itself and of the old file,
// and of the new file before it takes the target's name); a failed write puts the
// previous version back.
Outcome RunPatcher(const std::string& commandLine);

}  // namespace patcher
