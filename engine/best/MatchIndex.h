#pragma once
// A hash index of the old file for the smallest-patch encoder: where in the old file
// each 8-byte string occurs, so that a stretch of the new file can be found wherever
// it lies in the old one.
//
// The table is set-associative: the hash of the 8 bytes at a position picks a bucket
// of four slots, which keep the four most recent positions inserted there. Every
// position is indexed up to 16 MiB of old file (a table of at most 64 MiB), every
// second one above, so that the table then stays within four bytes per byte of the old
// file. Every shared stretch of 8 bytes (9 above 16 MiB) or more has an indexed start,
// unless its bucket overflowed.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/ProgressSink.h"
#include "support/ByteBlock.h"

namespace engine::best {

class MatchIndex {
public:
    static constexpr std::size_t kSeedLength = 8;
    static constexpr std::size_t kBucketSlots = 16;

    enum class Outcome { Built, Cancelled, NoMemory };

    // Indexes old[0 .. oldSize). Reports progress as one pass over the old file and
    // stops early when the sink is cancelled. Without memory for the table the index
    // stays empty (every lookup finds nothing) and NoMemory is answered.
    Outcome Build(const std::uint8_t* old, std::size_t oldSize, ProgressSink& sink);

    // The bucket for the 8 bytes at `at`: kBucketSlots entries, each 0 (empty) or an old
    // position + 1. The entries are candidates only; the caller compares the bytes.
    // Null when the index is empty.
    const std::uint32_t* Bucket(const std::uint8_t* at) const {
        if (bucketBits_ == 0) return nullptr;
        return table() + BucketOf(Load(at)) * kBucketSlots;
    }

    // Asks the processor to fetch the bucket for the bytes at `at` ahead of its use.
    void Prefetch(const std::uint8_t* at) const {
        if (bucketBits_ != 0) __builtin_prefetch(table() + BucketOf(Load(at)) * kBucketSlots);
    }

    std::size_t Step() const { return step_; }
    std::size_t TableBytes() const { return block_.size(); }

private:
    static std::uint64_t Load(const std::uint8_t* p) {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    std::size_t BucketOf(std::uint64_t word) const {
        return static_cast<std::size_t>((word * 0x9E3779B97F4A7C15ull) >> (64 - bucketBits_));
    }
    const std::uint32_t* table() const { return reinterpret_cast<const std::uint32_t*>(block_.data()); }
    std::uint32_t* table() { return reinterpret_cast<std::uint32_t*>(block_.data()); }

    support::ByteBlock block_;
    unsigned bucketBits_ = 0;  // 0: empty index
    std::size_t step_ = 1;
};

}  // namespace engine::best
