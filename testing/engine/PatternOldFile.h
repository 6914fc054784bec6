#pragma once
// The old file that the patch reader's fuzz target and its seed check replay patches
// against: a fixed pattern, so that hand-made seed patches (fuzz/make-seeds builds them
// against the same pattern) pass the size and checksum checks and reach the replay.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::testing {

// Large enough for every seed, small enough that no input makes a huge output.
inline constexpr std::uint32_t kLargestOldFile = 1u << 16;

inline std::uint8_t OldFileByte(std::size_t i) {
    return static_cast<std::uint8_t>((i * 131u + 7u) ^ (i >> 9));
}

inline std::vector<std::uint8_t> OldFile(std::uint32_t size) {
    std::vector<std::uint8_t> old(size);
    for (std::size_t i = 0; i < old.size(); ++i) old[i] = OldFileByte(i);
    return old;
}

}  // namespace engine::testing
