#include "engine/best/MatchIndex.h"

#include <algorithm>

namespace engine::best {

namespace {

// Up to this old size every position is indexed; the table then takes at most
// 16 Mi slots of 4 bytes (64 MiB).
constexpr std::size_t kEveryPositionUpTo = std::size_t{16} << 20;

// Buckets are fetched this many indexed positions ahead of their insertion: the table
// is far larger than the caches, and almost every insertion would otherwise wait for
// memory.
constexpr std::size_t kPrefetchAhead = 16;

// Progress and the cancel query every this many bytes of the old file.
constexpr std::size_t kReportEvery = std::size_t{1} << 20;

unsigned CeilLog2(std::size_t n) {
    unsigned bits = 0;
    while ((std::size_t{1} << bits) < n) ++bits;
    return bits;
}

}  // namespace

MatchIndex::Outcome MatchIndex::Build(const std::uint8_t* old, std::size_t oldSize, ProgressSink& sink) {
    block_ = support::ByteBlock();
    bucketBits_ = 0;
    if (oldSize < kSeedLength) return Outcome::Built;
    step_ = oldSize <= kEveryPositionUpTo ? 1 : 2;
    // About one slot per indexed position, rounded up to a power of two: buckets of
    // four then overflow rarely.
    const std::size_t slots = std::max<std::size_t>(std::size_t{1} << 12, oldSize / step_);
    const unsigned bits = CeilLog2(slots / kBucketSlots);
    const std::size_t bytes = (std::size_t{1} << bits) * kBucketSlots * sizeof(std::uint32_t);
    if (!block_.Allocate(bytes)) return Outcome::NoMemory;
    std::memset(block_.data(), 0, bytes);
    bucketBits_ = bits;

    std::uint32_t* const t = table();
    const std::size_t last = oldSize - kSeedLength;  // the last position with 8 bytes
    const std::size_t ahead = kPrefetchAhead * step_;
    std::size_t nextReport = 0;
    for (std::size_t p = 0; p <= last; p += step_) {
        if (p >= nextReport) {
            sink.ShowProgress(oldSize - 1, p);
            if (sink.Cancelled()) return Outcome::Cancelled;
            nextReport = p + kReportEvery;
        }
        if (p + ahead <= last) Prefetch(old + p + ahead);
        const std::uint64_t word = Load(old + p);
        // Inside a run that repeats with the step's period (zeros, most often) only the
        // run's first position is kept: a match found there extends over the whole run,
        // and the run does not push every other position out of its bucket.
        if (p >= step_ && Load(old + p - step_) == word) continue;
        std::uint32_t* b = t + BucketOf(word) * kBucketSlots;
        for (std::size_t k = kBucketSlots - 1; k > 0; --k) b[k] = b[k - 1];
        b[0] = static_cast<std::uint32_t>(p + 1);
    }
    sink.ShowProgress(1, 1);
    return Outcome::Built;
}

}  // namespace engine::best
