#pragma once
// One pass of the difference search: walks both files from the start with one
// position in each, and at every step looks for the nearest stretch both files share.
// The bytes in between become Replace, Insert or Skip commands, the shared stretch a
// Copy. The pass writes a whole patch image, header included.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/creation/FilePair.h"
#include "engine/creation/FingerprintIndex.h"
#include "engine/format/PatchFormat.h"
#include "engine/creation/ProgressSink.h"
#include "engine/creation/ScanKernels.h"
#include "support/ZMemoryStream.h"

namespace engine {

struct SearchInputs {
    FilePair files;
    std::string_view targetName;       // stored in the header; see TargetName
    std::uint32_t oldChecksum = 0;     // Checksum of the old file, computed once for both passes
    bool slow = false;                 // look for moved blocks inside literal blocks (typed form)
    const FingerprintIndex* index = nullptr;  // needed only when slow
};

enum class PassOutcome {
    Complete,   // the image is a whole patch
    Cancelled,  // the cancel query answered true; the image is incomplete
    Beaten,     // the image grew past the size limit; it is incomplete and not wanted
};

struct PassResult {
    PassOutcome outcome = PassOutcome::Complete;
    bool usedOneWayCommand = false;  // an Insert, Skip or InsertFrom without end flag was used
};

// Writes one pass's image into `image`, which must be empty. `sizeLimit` lets a caller
// stop a pass whose image can no longer be the smaller one: the size reached after
// each step never exceeds the final size, so a pass that exceeds the limit ends as
// Beaten without changing which image is chosen.
PassResult SearchDifferences(const SearchInputs& inputs, StreamForm form, support::ZMemoryStream& image,
                             ProgressSink& sink, const ScanKernels& kernels = FastScanKernels(),
                             std::uint64_t sizeLimit = std::numeric_limits<std::uint64_t>::max());

// The name the header stores for a new file's path: the part after the last '/'.
// The patcher refuses a name that could leave the target's folder, so "." and ".."
// become empty, and a name never reaches past a 0 byte (the header text ends there).
std::string TargetName(std::string_view newPath);

}  // namespace engine
