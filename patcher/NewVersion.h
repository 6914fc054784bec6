#pragma once
// Putting the new version of a checked target in place, so that no moment leaves the
// target's name missing or on a half-written file: the new version goes to a
// temporary file beside the target (with the target's permissions and owner) and is
// flushed; the old version gets its backup name as a second name; only then does the
// new version take the target's name in one rename, and the folder is flushed.
#include <string>

#include "engine/format/PatchHeader.h"
#include "patcher/Messages.h"
#include "support/ByteBlock.h"

namespace patcher {

// The temporary files are named "." + target name + kTemporaryTag + 6 characters +
// ".tmp"; one left by a killed run is removed by the next run on that target.
inline constexpr const char* kTemporaryTag = ".patcher-";

// Replays `patch` over `old` into the new version of `target` and keeps the old one
// under target + "." + backupExtension. SIGINT, SIGTERM and SIGHUP before the rename
// undo the work. Reports Complete, or why not and what is left.
Outcome PutNewVersion(const std::string& target, const std::string& backupExtension, const support::ByteBlock& patch,
                      const engine::PatchHeader& header, const support::ByteBlock& old);

}  // namespace patcher
