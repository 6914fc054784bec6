#pragma once
// Making a patch image: up to two passes of the difference search, one for each form
// of the command stream, and the choice of the smaller image.
#include <memory>
#include <string_view>

#include "engine/creation/DifferenceSearch.h"
#include "engine/creation/FilePair.h"
#include "engine/creation/FingerprintIndex.h"
#include "engine/format/PatchFormat.h"
#include "engine/creation/ProgressSink.h"
#include "engine/creation/ScanKernels.h"
#include "support/ZMemoryStream.h"

namespace engine {

struct PatchImage {
    // The chosen image; incomplete (and not a usable patch) when `cancelled`.
    std::unique_ptr<support::ZMemoryStream> image;
    StreamForm form = StreamForm::Typed;
    bool cancelled = false;
};

// Pass 1 writes the typed form. Unless cancelled, pass 2 writes the alternating form
// when both files have the same size or pass 1 used no one-way command (Insert, Skip,
// InsertFrom without end flag). The smaller image is kept; on equal sizes the
// alternating one. `index` is needed only when `slow` is set; when it is null then,
// it is built here. Both files must be smaller than 4 GiB (the format's sizes and
// offsets are 32-bit); callers refuse larger ones before.
PatchImage MakePatchImage(const FilePair& files, std::string_view newPath, bool slow, const FingerprintIndex* index,
                          ProgressSink& sink, const ScanKernels& kernels = FastScanKernels());

}  // namespace engine
