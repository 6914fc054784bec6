#pragma once
// Large uninitialised byte blocks. Blocks of several megabytes ask the kernel for huge
// pages: the first touch of fresh 4 KiB pages costs 0.45-1.75 s per GiB here, of huge
// pages about 0.08 s, and reading a whole file touches every page once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace support {

// The number of bytes AllocateBlock really sets aside for `size`: large blocks are
// rounded up to whole huge pages, which the caller may as well use.
std::size_t BlockCapacity(std::size_t size);

// BlockCapacity(size) bytes, not initialised; null when memory is short or size is 0.
// Release with std::free.
std::uint8_t* AllocateBlock(std::size_t size);

// A block owned by value.
class ByteBlock {
public:
    // Returns false, leaving the block empty, when the memory cannot be had.
    bool Allocate(std::size_t size) {
        data_.reset(AllocateBlock(size));
        size_ = data_ ? size : 0;
        return data_ != nullptr || size == 0;
    }
    std::uint8_t* data() { return data_.get(); }
    const std::uint8_t* data() const { return data_.get(); }
    std::size_t size() const { return size_; }

private:
    struct Free {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint8_t, Free> data_;
    std::size_t size_ = 0;
};

}  // namespace support
