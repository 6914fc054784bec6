/*
 * Helpers for engine tests: RunPass does one difference search, RunMake builds a whole patch
 * image, and the rest make and cut byte buffers. RunPass builds the old file's fingerprint index
 * and fills SearchInputs with the file pair, checksum and name. It then searches into a memory
 * stream without progress reporting and returns a copy of that stream's bytes.
 */
#include "tests/engine/creation/EngineRun.h"

#include <random>

#include "engine/creation/FingerprintIndex.h"
#include "engine/format/PatchFormat.h"
#include "engine/format/PatchHeader.h"

namespace engine::testing {

Bytes RunPass(const Bytes& old, const Bytes& neu, StreamForm form, bool slow, const ScanKernels& kernels,
              PassResult* result) {
    FingerprintIndex index;
    BuildFingerprintIndex(index, old.data(), old.size());
    SearchInputs inputs;
    inputs.files = {old.data(), old.size(), neu.data(), neu.size()};
    inputs.targetName = "new.bin";
    inputs.oldChecksum = Checksum(old.data(), old.size());
    inputs.slow = slow;
    // inputs keeps only a pointer to this local index, which lives until SearchDifferences
    // returns.
    inputs.index = &index;
    support::ZMemoryStream image;
    NullProgressSink sink;
    const PassResult r = SearchDifferences(inputs, form, image, sink, kernels);
    if (result != nullptr) *result = r;
    return Bytes(image.Memory(), image.Memory() + image.Size());
}

PatchImage RunMake(const Bytes& old, const Bytes& neu, bool slow, const ScanKernels& kernels) {
    NullProgressSink sink;
    return MakePatchImage({old.data(), old.size(), neu.data(), neu.size()}, "some/folder/new.bin", slow, nullptr,
                          sink, kernels);
}

Bytes ImageBytes(const PatchImage& made) {
    const std::uint8_t* p = made.image->Memory();
    return Bytes(p, p + made.image->Size());
}

std::size_t StreamStart(const Bytes& image) {
    PatchHeader header;
    // An unreadable header gives 0.
    if (ReadPatchHeader(image.data(), image.size(), header) != HeaderError::None) return 0;
    return header.streamStart;
}

Bytes Range(std::size_t size, std::uint8_t first, std::uint8_t last, unsigned seed) {
    std::mt19937 random(seed);
    Bytes b(size);
    // Each byte is first plus the draw modulo the range's width: first 200 and last 255 give width
    // 56 and bytes 200 to 255.
    for (auto& x : b) x = static_cast<std::uint8_t>(first + random() % (last - first + 1));
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Slice(const Bytes& b, std::size_t from, std::size_t to) {
    // Half-open: Slice(b, 1, b.size()) is b without its first byte.
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace engine::testing
