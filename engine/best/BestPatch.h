#pragma once
// The smallest-patch mode of sarvelo-cli (--best): a patch in the typed form that
// takes stretches of the new file from anywhere in the old file. Any patcher that
// reads the format applies it; the windowed maker's search is not involved.
#include <string_view>

#include "engine/creation/FilePair.h"
#include "engine/creation/PatchImage.h"
#include "engine/creation/ProgressSink.h"

namespace engine::best {

// Makes the whole image, header included. Progress comes as two passes: indexing the
// old file, then scanning the new one. The image is incomplete and `cancelled` is set
// when the sink answers a cancel. Both files must be smaller than 4 GiB.
PatchImage MakeBestPatchImage(const FilePair& files, std::string_view newPath, ProgressSink& sink);

}  // namespace engine::best
