/*
 * Gives out uninitialised byte blocks. Below 8 MiB it makes a plain malloc of the capacity. From 8
 * MiB up the block is aligned to 2 MiB and rounded up to a multiple of it, and the kernel is
 * advised to back it with huge pages. std::free releases both kinds.
 */
#include "support/ByteBlock.h"

#include <sys/mman.h>

namespace support {

namespace {

constexpr std::size_t kHugePageThreshold = std::size_t{8} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

std::size_t BlockCapacity(std::size_t size) {
    if (size < kHugePageThreshold) return size;
    // Rounds up to whole huge pages: a 9 MiB request gets 10 MiB.
    return (size + kHugePage - 1) / kHugePage * kHugePage;
}

std::uint8_t* AllocateBlock(std::size_t size) {
    if (size == 0) return nullptr;
    const std::size_t capacity = BlockCapacity(size);
    if (capacity < kHugePageThreshold) return static_cast<std::uint8_t*>(std::malloc(capacity));
    void* p = nullptr;
    // When the aligned allocation fails, the caller gets null, the same as when malloc fails.
    if (posix_memalign(&p, kHugePage, capacity) != 0) return nullptr;
    ::madvise(p, capacity, MADV_HUGEPAGE);
    return static_cast<std::uint8_t*>(p);
}

}  // namespace support
