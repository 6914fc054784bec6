#pragma once
// Putting the new version of a checked target in place, so that no moment leaves the
// target's name missing or on a half-written file: the new version is written into a
// temporary file in the target's folder (one without a name where the file system
// allows), given the old version's rights and flushed; the old version gets its
// backup name as a second name; a last look makes sure that the target is still the
// file that was read, unchanged; only then does the new version take the target's name
// in one rename, and the folder is flushed. All of it happens in the target's folder
// as it was opened, under the target's lock.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/format/Replay.h"
#include "patcher/Messages.h"
#include "patcher/TargetFile.h"

namespace patcher {

// Temporary files are named "." + target name + kTemporaryTag + 6 characters + ".tmp"
// (a very long target name is cut; see support::TemporaryStem). One left by a killed
// run is removed by the next run on that target.
inline constexpr const char* kTemporaryTag = ".patcher-";

// What a replay made of the new version.
struct ReplayEnd {
    bool made = false;  // every byte went into the sink
    // Set when the patch turned out, while it was replayed, not to make the new
    // version it was made for (a damaged patch): the report to give instead.
    std::optional<Outcome> refusal;
};

// Writes all bytes of the new version into `sink`, in order. `made` is false when a
// write of the sink failed or the patch cannot make them.
using Replay = std::function<ReplayEnd(engine::ByteSink& sink)>;

// Makes the new version of `target` with `replay` and puts it in place; the old
// version keeps the first free backup name from `backupNumber` on. SIGINT, SIGTERM and
// SIGHUP before the rename undo the work, and so does a replay that refuses the patch
// (its report is given then). Reports Complete, or why not and what is left.
Outcome PutNewVersion(TargetFile& target, std::uint32_t backupNumber, const Replay& replay);

}  // namespace patcher
