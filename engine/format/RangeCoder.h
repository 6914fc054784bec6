#pragma once
// A binary range coder with adaptive bit probabilities, for the commands of a compact
// patch: numbers whose size varies from bit to bit, which a byte-oriented coder packs
// poorly. docs/format-2.md defines every step; encoder and decoder here must keep to
// it bit for bit.
//
// A probability is the chance of a 0 bit in 11 bits (1024: even); after each bit it
// moves a sixteenth of the way towards what was seen. The range is 32 bits wide and
// is renormalised a byte at a time once it falls below 2^24. The encoder leaves out
// the first byte of its output, which is always 0, and ends the stream on a value
// whose last three bytes are 0; up to four zero bytes at its end are left out, and
// the decoder reads them as implied.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

inline constexpr unsigned kProbabilityBits = 11;
inline constexpr std::uint16_t kEvenProbability = 1 << (kProbabilityBits - 1);

struct BitModel {
    std::uint16_t zero = kEvenProbability;  // the chance of a 0 bit, of 2^11
};

class RangeEncoder {
public:
    explicit RangeEncoder(std::vector<std::uint8_t>& out) : out_(out), start_(out.size()) {}

    void Bit(BitModel& model, unsigned bit);
    // `count` bits of `value` (at most 64), most significant first, each as likely
    // 0 as 1.
    void Direct(std::uint64_t value, unsigned count);
    // Writes what is left; nothing may be encoded after it.
    void Finish();

private:
    void ShiftLow();

    std::vector<std::uint8_t>& out_;
    std::size_t start_;          // where this encoder's bytes begin in out_
    std::uint64_t low_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
    std::uint8_t cache_ = 0;
    std::uint64_t pending_ = 1;  // the cache and the 0xFF bytes after it, not written yet
    bool first_ = true;          // the first byte (always 0) is left out
};

class RangeDecoder {
public:
    // Reads `data`, which must outlive the decoder, and up to four implied zero bytes
    // after it.
    RangeDecoder(const std::uint8_t* data, std::size_t size);

    unsigned Bit(BitModel& model);
    std::uint64_t Direct(unsigned count);

    // True once the decoder needed a byte past the implied ones.
    bool Failed() const { return failed_; }
    // True when every byte was used and the stream ends on the value the encoder
    // ends every stream on (its last three bytes 0, within the last range).
    bool Finished() const {
        return !failed_ && at_ >= size_ && code_ < (1u << 24) && ((code_ + low_) & 0xFFFFFFu) == 0;
    }

private:
    void Normalize();
    std::uint8_t NextByte();

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
    std::uint32_t code_ = 0;
    std::uint32_t low_ = 0;  // the encoder's low, in the same 32 bits as the code
    bool failed_ = false;
};

}  // namespace engine
