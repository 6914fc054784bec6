#include "support/ZMemoryStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "support/ByteBlock.h"

namespace support {

namespace {

constexpr std::uint64_t kMaxSize = 0xFFFFFFFFull;

}  // namespace

ZMemoryStream::~ZMemoryStream() { Clear(); }

void ZMemoryStream::Clear() {
    Resize(0);
    position_ = 0;
    size_ = 0;
}

bool ZMemoryStream::Reserve(std::uint64_t needed) {
    if (needed <= capacity_) return true;
    if (needed > kMaxSize) return false;
    // Grow by half again, so that n small writes cost O(n) copying in all.
    std::uint64_t capacity = std::max<std::uint64_t>({needed, capacity_ + capacity_ / 2, 256});
    capacity = BlockCapacity(static_cast<std::size_t>(std::min(capacity, kMaxSize)));
    std::uint8_t* block = AllocateBlock(static_cast<std::size_t>(capacity));
    if (block == nullptr) return false;
    if (size_ > 0) std::memcpy(block, memory_, size_);
    std::free(memory_);
    memory_ = block;
    // The block may be larger (whole huge pages), but the stream never holds more than
    // 4 GiB - 1 bytes: a capacity above that would let WriteByte wrap the size to 0.
    capacity_ = std::min(capacity, kMaxSize);
    return true;
}

void ZMemoryStream::Resize(std::uint32_t newSize) {
    if (newSize != size_) {
        if (newSize == 0) {
            std::free(memory_);
            memory_ = nullptr;
            capacity_ = 0;
            size_ = 0;
        } else if (newSize < size_ || Reserve(newSize)) {
            size_ = newSize;
        }
        // A block that cannot grow leaves the stream as it was; the writer sees a short write.
    }
    if (position_ > size_) position_ = size_;
}

std::uint32_t ZMemoryStream::ReadBytes(void* destination, std::uint32_t count) {
    if (count == 0 || position_ >= size_) return 0;
    const std::uint32_t n = std::min(count, size_ - position_);
    std::memcpy(destination, memory_ + position_, n);
    position_ += n;
    return n;
}

std::uint32_t ZMemoryStream::SeekTo(std::int64_t offset, std::int32_t origin) {
    switch (origin) {
        case SeekFromStart: position_ = static_cast<std::uint32_t>(offset); break;
        case SeekFromCurrent: position_ = static_cast<std::uint32_t>(position_ + offset); break;
        case SeekFromEnd: position_ = static_cast<std::uint32_t>(size_ + offset); break;
        default: break;
    }
    return position_;
}

std::uint32_t ZMemoryStream::WriteBytes(const void* source, std::uint32_t count) {
    if (count == 0) return 0;
    const std::uint64_t end = static_cast<std::uint64_t>(position_) + count;
    if (end > size_) {
        if (end > kMaxSize) return 0;
        Resize(static_cast<std::uint32_t>(end));
        if (size_ != end) return 0;
    }
    std::memcpy(memory_ + position_, source, count);
    position_ += count;
    return count;
}

std::int64_t ZMemoryStream::CopyFromStream(ZStream& source, std::int64_t count) {
    if (count <= 0) return 0;
    const std::uint64_t end = static_cast<std::uint64_t>(position_) + static_cast<std::uint64_t>(count);
    if (end > kMaxSize) return 0;
    if (end > size_) {
        Resize(static_cast<std::uint32_t>(end));
        if (size_ != end) return 0;
    }
    const std::uint32_t got = source.ReadBytes(memory_ + position_, static_cast<std::uint32_t>(count));
    position_ += got;
    return got;
}

}  // namespace support
