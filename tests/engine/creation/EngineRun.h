#pragma once
// Short ways to run the engine in tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/creation/DifferenceSearch.h"
#include "engine/creation/PatchImage.h"
#include "engine/creation/ScanKernels.h"

namespace engine::testing {

using Bytes = std::vector<std::uint8_t>;

// One pass of the given form over two buffers, with target name "new.bin".
Bytes RunPass(const Bytes& old, const Bytes& neu, StreamForm form, bool slow = false,
              const ScanKernels& kernels = FastScanKernels(), PassResult* result = nullptr);

// Both passes and the choice, as the programs run them.
PatchImage RunMake(const Bytes& old, const Bytes& neu, bool slow = false,
                   const ScanKernels& kernels = FastScanKernels());

Bytes ImageBytes(const PatchImage& made);

// `size` random bytes from first .. last: disjoint ranges make files that share no
// byte by chance.
Bytes Range(std::size_t size, std::uint8_t first, std::uint8_t last, unsigned seed);
// The parts one after the other; bytes from .. to of b.
Bytes Cat(std::initializer_list<Bytes> parts);
Bytes Slice(const Bytes& b, std::size_t from, std::size_t to);

// The offset of the first command of an image.
std::size_t StreamStart(const Bytes& image);

}  // namespace engine::testing
