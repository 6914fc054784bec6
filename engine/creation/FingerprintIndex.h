#pragma once
// A quick test of whether a 4-byte word may occur in the old file.
//
// Two bit tables of 2^24 bits (2 MiB each) are indexed by different halves of the
// word's bits. Every word of the old file sets one bit in each; a word is a hit when
// both its bits are set. A word of the old file is always a hit; a word that is not
// in it usually misses, but may hit by chance.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class FingerprintIndex {
public:
    static constexpr std::size_t kTableBytes = std::size_t{1} << 21;  // 2^24 bits

    FingerprintIndex();

    // Table A: index bits 0-11 from word bits 0-11, index bits 12-23 from word bits 20-31.
    static std::uint32_t IndexA(std::uint32_t word) { return (word & 0xFFF) | (word >> 20) << 12; }
    // Table B: index bits 0-7 from word bits 0-7, 8-15 from 12-19, 16-23 from 24-31.
    static std::uint32_t IndexB(std::uint32_t word) {
        return (word & 0xFF) | ((word >> 12) & 0xFF) << 8 | (word >> 24) << 16;
    }

    void Add(std::uint32_t word) {
        Set(a_.get(), IndexA(word));
        Set(b_.get(), IndexB(word));
    }
    bool IsHit(std::uint32_t word) const { return Test(a_.get(), IndexA(word)) && Test(b_.get(), IndexB(word)); }

    // Bit n of a table is bit (n AND 7) of byte n >> 3.
    const std::uint8_t* TableA() const { return a_.get(); }
    const std::uint8_t* TableB() const { return b_.get(); }

private:
    static void Set(std::uint8_t* table, std::uint32_t n) { table[n >> 3] |= static_cast<std::uint8_t>(1u << (n & 7)); }
    static bool Test(const std::uint8_t* table, std::uint32_t n) { return (table[n >> 3] >> (n & 7)) & 1; }

    std::unique_ptr<std::uint8_t[]> a_;
    std::unique_ptr<std::uint8_t[]> b_;
};

// The 4 bytes at p as a little-endian unsigned 32-bit word.
std::uint32_t WordAt(const std::uint8_t* p);

// Sets the bits of every word of the old file, at every position 0 .. oldSize - 4.
// A file shorter than 4 bytes leaves both tables empty.
void BuildFingerprintIndex(FingerprintIndex& index, const std::uint8_t* oldData, std::size_t oldSize);

inline bool IsFingerprintHit(const FingerprintIndex& index, std::uint32_t word) { return index.IsHit(word); }

}  // namespace engine
