#pragma once
// Unpacking one section of a compact patch a piece at a time, so that what a section
// holds never needs to be in memory whole: a window of its bytes and the decoder's
// dictionary (at most 64 MiB, and never more than the section's raw size).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/format/CompactHeader.h"

namespace engine {

class SectionDecoder {
public:
    // `packed` (and `preset`, the bytes the section's coder had seen before its own)
    // must outlive the decoder.
    SectionDecoder(const std::uint8_t* packed, const SectionEntry& entry, const std::uint8_t* preset = nullptr,
                   std::size_t presetSize = 0);
    ~SectionDecoder();
    SectionDecoder(const SectionDecoder&) = delete;
    SectionDecoder& operator=(const SectionDecoder&) = delete;

    // Points `data` at the next bytes (at most `wanted`, at least one) and returns
    // how many; 0 at the end of the section or on damage (see Failed).
    std::size_t Take(std::size_t wanted, const std::uint8_t*& data);

    // Reads `size` bytes into `out`; false when the section ends first or is damaged.
    bool Read(std::uint8_t* out, std::size_t size);

    // Reads a number written as 7-bit groups, least significant first, bit 7 set on
    // every byte but the last; at most 64 bits.
    bool ReadNumber(std::uint64_t& value);

    // True when every byte was taken, the packed data ended exactly there and the
    // count matches the raw size of the table.
    bool AtEnd();

    bool Failed() const { return failed_; }

private:
    bool Refill();

    struct Codec;
    std::unique_ptr<Codec> codec_;
    std::uint64_t rawSize_;
    std::uint64_t produced_ = 0;     // bytes the codec has given so far
    std::unique_ptr<std::uint8_t[]> window_;
    std::size_t windowSize_ = 0;
    std::size_t begin_ = 0;          // window_[begin_ .. end_) not taken yet
    std::size_t end_ = 0;
    bool finished_ = false;          // the codec reached the end of its data
    bool failed_ = false;
};

}  // namespace engine
