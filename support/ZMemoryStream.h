#pragma once
// A growable byte buffer with a read/write position.
//
// The visible size is exact: it is always the number of valid bytes, and cutting it
// back (Resize) drops the bytes past the new end. Behind it the block may keep
// capacity ahead, so that an image built from millions of small writes is not copied
// once per write.
#include <cstdint>

#include "support/ZStream.h"

namespace support {

class ZMemoryStream : public ZStream {
public:
    ZMemoryStream() = default;
    ~ZMemoryStream() override;
    ZMemoryStream(const ZMemoryStream&) = delete;
    ZMemoryStream& operator=(const ZMemoryStream&) = delete;

    void Clear();
    void Resize(std::uint32_t newSize) override;
    std::uint32_t ReadBytes(void* destination, std::uint32_t count) override;
    std::uint32_t SeekTo(std::int64_t offset, std::int32_t origin) override;
    std::uint32_t WriteBytes(const void* source, std::uint32_t count) override;
    std::int64_t CopyFromStream(ZStream& source, std::int64_t count) override;

    // Valid until the next operation that changes the size; null when the size is 0.
    std::uint8_t* Memory() { return size_ == 0 ? nullptr : memory_; }
    const std::uint8_t* Memory() const { return size_ == 0 ? nullptr : memory_; }
    std::uint32_t Position() const { return position_; }
    std::uint32_t Size() const { return size_; }

    // Appends one byte; the hot path of the command emitter.
    void WriteByte(std::uint8_t b) {
        if (position_ == size_ && size_ < capacity_) {
            memory_[position_++] = b;
            ++size_;
        } else {
            WriteBytes(&b, 1);
        }
    }

    // Makes room for at least `needed` bytes, keeping the first `size_` bytes; the
    // visible size does not change. Returns false when the block cannot grow.
    bool Reserve(std::uint64_t needed);

private:
    std::uint32_t position_ = 0;
    std::uint32_t size_ = 0;
    std::uint8_t* memory_ = nullptr;
    std::uint64_t capacity_ = 0;
};

}  // namespace support
