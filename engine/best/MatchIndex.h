#pragma once
// A hash index of the whole old file for the smallest-patch encoder: where in the old
// file a string of the seed's length occurs, so that a stretch of the new file can be
// found wherever it lies in the old one.
//
// The table is set-associative: the hash of the seed at a position picks a bucket of
// one cache line, twelve positions and an 8-bit tag for each, which keeps the twelve
// most recent positions inserted there (each new one replaces the oldest). A lookup costs one cache line, and the tags
// spare almost every read of the old file for a candidate that cannot match. Every
// `Step()`-th position is indexed, the step chosen so that the table fits its memory
// budget; every shared stretch of seed + step - 1 bytes or more then has an indexed
// start, unless its bucket overflowed.
#include <cstddef>
#include <cstdint>

#include "engine/creation/ProgressSink.h"
#include "support/ByteBlock.h"

namespace engine::best {

class MatchIndex {
public:
    static constexpr std::size_t kBucketSlots = 12;

    enum class Outcome { Built, Cancelled, NoMemory };

    // `seedLength` is 8, 16, 24 or 32 bytes.
    explicit MatchIndex(std::size_t seedLength) : seedLength_(seedLength) {}

    // Indexes old[0 .. oldSize) in at most about `budget` bytes of table. Reports
    // progress through `sink` and stops early when it is cancelled. Without memory for
    // the table the index stays empty (every lookup finds nothing) and NoMemory is
    // answered.
    Outcome Build(const std::uint8_t* old, std::size_t oldSize, std::size_t budget, ProgressSink& sink);

    // Writes the old positions whose seed may equal the seed at `at` (the caller
    // compares the bytes) to `out`; returns how many.
    std::size_t Candidates(const std::uint8_t* at, std::uint32_t (&out)[kBucketSlots]) const;

    // Asks the processor to fetch the bucket for the seed at `at` ahead of its use.
    void Prefetch(const std::uint8_t* at) const {
        if (buckets_ != 0) __builtin_prefetch(table() + BucketOf(Hash(at)));
    }

    std::size_t SeedLength() const { return seedLength_; }
    std::size_t Step() const { return step_; }
    std::size_t TableBytes() const { return buckets_ * sizeof(Bucket); }

private:
    // One cache line. Large tables start on a huge page, so their buckets are aligned
    // to cache lines; a small table's may straddle two, which costs little there.
    struct Bucket {
        std::uint32_t position[kBucketSlots];  // old position + 1, or 0 for an empty slot
        std::uint8_t tag[kBucketSlots];
        std::uint32_t next;  // the slot the next insertion replaces
    };
    static_assert(sizeof(Bucket) == 64);

    std::uint64_t Hash(const std::uint8_t* at) const;
    bool SameSeed(const std::uint8_t* a, const std::uint8_t* b) const;
    std::size_t BucketOf(std::uint64_t hash) const {
        // The high half of the hash scaled to the bucket count: any count will do.
        return static_cast<std::size_t>(((hash >> 32) * buckets_) >> 32);
    }
    static std::uint8_t TagOf(std::uint64_t hash) { return static_cast<std::uint8_t>(hash >> 8); }
    const Bucket* table() const { return reinterpret_cast<const Bucket*>(block_.data()); }
    Bucket* table() { return reinterpret_cast<Bucket*>(block_.data()); }

    std::size_t seedLength_;
    support::ByteBlock block_;
    std::size_t buckets_ = 0;  // 0: empty index
    std::size_t step_ = 1;
};

}  // namespace engine::best
