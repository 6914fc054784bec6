/*
 * Allocates the index's two bit tables, then adds each overlapping 4-byte window of the old file,
 * read as a little-endian word, so any later word from the old file tests as a hit.
 */
#include "engine/creation/FingerprintIndex.h"

#include <cstring>

namespace engine {

FingerprintIndex::FingerprintIndex()
    : a_(std::make_unique<std::uint8_t[]>(kTableBytes)), b_(std::make_unique<std::uint8_t[]>(kTableBytes)) {}

std::uint32_t WordAt(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void BuildFingerprintIndex(FingerprintIndex& index, const std::uint8_t* oldData, std::size_t oldSize) {
    if (oldSize < 4) return;
    // Overlapping windows: a 6-byte file adds the words at positions 0, 1 and 2, and the bound p +
    // 4 <= oldSize keeps every read inside the file.
    for (std::size_t p = 0; p + 4 <= oldSize; ++p) index.Add(WordAt(oldData + p));
}

}  // namespace engine
