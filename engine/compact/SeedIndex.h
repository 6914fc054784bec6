#pragma once
// A hash index of the whole old file for the compact maker: where in the old file a
// string of kSeed bytes occurs, so that a stretch of the new file is found wherever
// it lies in the old one. Works for old files of any size.
//
// The table is set-associative: the hash of the seed at a position picks a bucket of
// one cache line, twelve slots with an 8-bit tag each, which keeps the twelve most
// recent positions inserted there. A lookup costs one cache line, and the tags spare
// almost every read of the old file for a candidate that cannot match. Every
// Step()-th position is indexed, the step chosen so that the table fits its memory
// budget; a slot holds position / step, so that 32 bits cover an old file of up to
// step x 4 GiB. Every shared stretch of kSeed + Step() - 1 bytes or more then has an
// indexed start, unless its bucket overflowed.
#include <cstddef>
#include <cstdint>

#include "engine/creation/ProgressSink.h"
#include "support/ByteBlock.h"

namespace engine::compact {

class SeedIndex {
public:
    static constexpr std::size_t kSeed = 8;
    static constexpr std::size_t kSlots = 12;

    enum class Outcome { Built, Cancelled, NoMemory };

    // Indexes old[0 .. oldSize) in at most about `budget` bytes of table, with a step
    // of at least `minStep`. Reports progress through `sink` and stops early when it
    // is cancelled. Without memory for the table every lookup finds nothing.
    Outcome Build(const std::uint8_t* old, std::size_t oldSize, std::size_t budget, std::size_t minStep,
                  ProgressSink& sink);

    // Writes the old positions whose seed may equal the seed at `at` (the caller
    // compares the bytes) to `out`; returns how many.
    std::size_t Candidates(const std::uint8_t* at, std::size_t (&out)[kSlots]) const;

    void Prefetch(const std::uint8_t* at) const {
        if (buckets_ != 0) __builtin_prefetch(table() + BucketOf(Hash(at)));
    }

    std::size_t Step() const { return step_; }
    std::size_t TableBytes() const { return buckets_ * sizeof(Bucket); }

private:
    struct Bucket {
        std::uint32_t slot[kSlots];  // position / step + 1, or 0 for an empty slot
        std::uint8_t tag[kSlots];
        std::uint32_t next;  // the slot the next insertion replaces
    };
    static_assert(sizeof(Bucket) == 64);

    static std::uint64_t Hash(const std::uint8_t* at);
    std::size_t BucketOf(std::uint64_t hash) const {
        return static_cast<std::size_t>(((hash >> 32) * buckets_) >> 32);
    }
    static std::uint8_t TagOf(std::uint64_t hash) { return static_cast<std::uint8_t>(hash >> 8); }
    const Bucket* table() const { return reinterpret_cast<const Bucket*>(block_.data()); }
    Bucket* table() { return reinterpret_cast<Bucket*>(block_.data()); }

    support::ByteBlock block_;
    std::size_t buckets_ = 0;  // 0: empty index
    std::size_t step_ = 1;
};

}  // namespace engine::compact
