#pragma once
// The scan loops of the difference search and the block coder written out literally,
// one RunLength call per position, with a byte-by-byte RunLength. The fast kernels
// must give exactly the same answers.
#include <cstddef>
#include <cstdint>

#include "engine/creation/ScanKernels.h"

namespace engine::testing {

std::size_t LiteralRunLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit);

const ScanKernels& LiteralScanKernels();

}  // namespace engine::testing
