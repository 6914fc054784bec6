/*
 * Builds a whole --best patch image for two test buffers, with a sink that drops progress and the
 * name "folder/new.bin", and copies it into a byte vector.
 */
#include "tests/engine/best/BestRun.h"

#include "engine/creation/ProgressSink.h"
#include "engine/best/BestPatch.h"

namespace engine::best::testing {

Bytes MakeBest(const Bytes& old, const Bytes& neu) {
    NullProgressSink sink;
    const PatchImage made = MakeBestPatchImage({old.data(), old.size(), neu.data(), neu.size()}, "folder/new.bin", sink);
    const std::uint8_t* p = made.image->Memory();
    return Bytes(p, p + made.image->Size());
}

}  // namespace engine::best::testing
