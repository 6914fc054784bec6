#include "engine/format/RangeCoder.h"

namespace engine {

namespace {

constexpr std::uint32_t kTop = std::uint32_t{1} << 24;
constexpr unsigned kMoveBits = 4;
constexpr std::size_t kImpliedZeros = 4;

}  // namespace

void RangeEncoder::ShiftLow() {
    // A byte can be written once no carry can reach it any more; a run of 0xFF bytes
    // waits with it, since a carry would turn them all to 0.
    if (static_cast<std::uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
        const auto carry = static_cast<std::uint8_t>(low_ >> 32);
        std::uint8_t byte = cache_;
        do {
            if (!first_) out_.push_back(static_cast<std::uint8_t>(byte + carry));
            first_ = false;
            byte = 0xFF;
        } while (--pending_ != 0);
        cache_ = static_cast<std::uint8_t>(low_ >> 24);
    }
    ++pending_;
    low_ = (low_ & 0x00FFFFFFu) << 8;
}

void RangeEncoder::Bit(BitModel& model, unsigned bit) {
    const std::uint32_t bound = (range_ >> kProbabilityBits) * model.zero;
    if (bit == 0) {
        range_ = bound;
        model.zero = static_cast<std::uint16_t>(model.zero + (((1u << kProbabilityBits) - model.zero) >> kMoveBits));
    } else {
        low_ += bound;
        range_ -= bound;
        model.zero = static_cast<std::uint16_t>(model.zero - (model.zero >> kMoveBits));
    }
    while (range_ < kTop) {
        range_ <<= 8;
        ShiftLow();
    }
}

void RangeEncoder::Direct(std::uint64_t value, unsigned count) {
    while (count-- > 0) {
        range_ >>= 1;
        if (((value >> count) & 1) != 0) low_ += range_;
        while (range_ < kTop) {
            range_ <<= 8;
            ShiftLow();
        }
    }
}

void RangeEncoder::Finish() {
    // Any value from low up to low + range ends the stream right; the range is at
    // least 2^24, so one of them ends in three zero bytes.
    low_ = (low_ + 0xFFFFFFu) & ~std::uint64_t{0xFFFFFFu};
    for (int k = 0; k < 5; ++k) ShiftLow();
    for (std::size_t k = 0; k < kImpliedZeros && out_.size() > start_ && out_.back() == 0; ++k) out_.pop_back();
}

RangeDecoder::RangeDecoder(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {
    for (int k = 0; k < 4; ++k) code_ = code_ << 8 | NextByte();
    // The code always lies below the range.
    if (code_ == 0xFFFFFFFFu) failed_ = true;
}

std::uint8_t RangeDecoder::NextByte() {
    if (at_ < size_) return data_[at_++];
    if (at_ - size_ >= kImpliedZeros) failed_ = true;
    ++at_;
    return 0;
}

void RangeDecoder::Normalize() {
    while (range_ < kTop) {
        range_ <<= 8;
        low_ <<= 8;
        code_ = code_ << 8 | NextByte();
    }
}

unsigned RangeDecoder::Bit(BitModel& model) {
    const std::uint32_t bound = (range_ >> kProbabilityBits) * model.zero;
    unsigned bit;
    if (code_ < bound) {
        range_ = bound;
        model.zero = static_cast<std::uint16_t>(model.zero + (((1u << kProbabilityBits) - model.zero) >> kMoveBits));
        bit = 0;
    } else {
        code_ -= bound;
        low_ += bound;
        range_ -= bound;
        model.zero = static_cast<std::uint16_t>(model.zero - (model.zero >> kMoveBits));
        bit = 1;
    }
    Normalize();
    return bit;
}

std::uint64_t RangeDecoder::Direct(unsigned count) {
    std::uint64_t value = 0;
    while (count-- > 0) {
        range_ >>= 1;
        unsigned bit = 0;
        if (code_ >= range_) {
            code_ -= range_;
            low_ += range_;
            bit = 1;
        }
        value = value << 1 | bit;
        Normalize();
    }
    return value;
}

}  // namespace engine
