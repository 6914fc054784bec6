#pragma once
// The compact mode of sarvelo-cli (--compact): a patch in the second format, for a
// pair of files of any size. Only the patcher of this project applies it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/creation/FilePair.h"
#include "engine/creation/ProgressSink.h"

namespace engine::compact {

struct CompactPatch {
    std::vector<std::uint8_t> bytes;  // the whole patch; empty unless complete
    bool cancelled = false;
    bool noMemory = false;  // a buffer or the coder could not get its memory
};

// Makes the whole patch, header included. Progress comes as four passes: the digests
// of both files, indexing the old file, searching the new one, packing the streams.
CompactPatch MakeCompactPatch(const FilePair& files, std::string_view newPath, ProgressSink& sink);

}  // namespace engine::compact
