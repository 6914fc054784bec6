#pragma once
// Unpacking one section of a compact patch a piece at a time, so that what a section
// holds never needs to be in memory whole: a window of its bytes and the decoder's
// dictionary (at most 64 MiB, and never more than its stream's raw size and preset).
// A section that shares its stream with others (the three number sections) has a
// decoder of its own, which unpacks and drops the bytes of the sections before it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/format/CompactHeader.h"

namespace engine {

class SectionDecoder {
public:
    // `packed` is the start of the section's stream; it (and `preset`, the bytes the
    // stream's coder had seen before its own) must outlive the decoder.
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

    // True when every byte of the section was taken; for the last section of its
    // stream, also when the stream ends exactly there (its raw size as the table
    // says) and has used all its packed bytes.
    bool AtEnd();

    bool Failed() const { return failed_; }

private:
    bool Refill();

    struct Codec;
    std::unique_ptr<Codec> codec_;
    std::uint64_t rawAt_;            // the section's bytes are [rawAt_, partEnd_) of the stream's
    std::uint64_t partEnd_;
    std::uint64_t streamRawSize_;
    std::uint64_t produced_ = 0;     // bytes of the stream unpacked so far
    std::unique_ptr<std::uint8_t[]> window_;
    std::size_t windowSize_ = 0;
    std::size_t begin_ = 0;          // window_[begin_ .. end_) not taken yet
    std::size_t end_ = 0;
    bool streamEnded_ = false;       // the codec reached the end of its data
    bool failed_ = false;
};

}  // namespace engine
