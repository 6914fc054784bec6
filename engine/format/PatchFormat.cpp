/*
 * Rotate-and-add checksum starting from 0: bytes 1, 2 give 1, then 1 rotated left plus 2, that is
 * 4.
 */
#include "engine/format/PatchFormat.h"

namespace engine {

std::uint32_t Checksum(const std::uint8_t* data, std::size_t size) { return ContinueChecksum(0, data, size); }

std::uint32_t ContinueChecksum(std::uint32_t sum, const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) sum = ((sum << 1) | (sum >> 31)) + data[i];
    return sum;
}

}  // namespace engine
