#include "engine/compact/SeedIndex.h"

#include <algorithm>
#include <cstring>

namespace engine::compact {

namespace {

// Buckets are fetched this many indexed positions ahead of their insertion: the table
// is far larger than the caches, and almost every insertion would otherwise wait for
// memory.
constexpr std::size_t kPrefetchAhead = 64;

// Progress and the cancel query every this many bytes of the old file.
constexpr std::size_t kReportEvery = std::size_t{1} << 20;

std::uint64_t Load(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

std::uint64_t SeedIndex::Hash(const std::uint8_t* at) {
    const std::uint64_t h = Load(at) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

SeedIndex::Outcome SeedIndex::Build(const std::uint8_t* old, std::size_t oldSize, std::size_t budget,
                                    std::size_t minStep, ProgressSink& sink) {
    block_ = support::ByteBlock();
    buckets_ = 0;
    if (oldSize < kSeed) return Outcome::Built;
    // About one slot per indexed position: buckets then overflow rarely. The step
    // also keeps position / step within 32 bits.
    step_ = std::max<std::size_t>(1, minStep);
    auto bucketsFor = [oldSize](std::size_t step) { return std::max<std::size_t>(1, oldSize / step / kSlots); };
    while ((bucketsFor(step_) * sizeof(Bucket) > budget && step_ < 64) || oldSize / step_ >= 0xFFFFFFFFull) {
        step_ *= 2;
    }
    const std::size_t buckets = bucketsFor(step_);
    if (!block_.Allocate(buckets * sizeof(Bucket))) return Outcome::NoMemory;
    std::memset(block_.data(), 0, buckets * sizeof(Bucket));
    buckets_ = buckets;

    Bucket* const t = table();
    const std::size_t last = oldSize - kSeed;  // the last position with a whole seed
    const std::size_t ahead = kPrefetchAhead * step_;
    std::size_t nextReport = 0;
    for (std::size_t p = 0; p <= last; p += step_) {
        if (p >= nextReport) {
            sink.ShowProgress(oldSize, p);
            if (sink.Cancelled()) return Outcome::Cancelled;
            nextReport = p + kReportEvery;
        }
        if (p + ahead <= last) Prefetch(old + p + ahead);
        // Inside a run that repeats with the step's period (zeros, most often) only
        // the run's first position is kept: a match found there extends over the
        // whole run, and the run does not push every other position out of its bucket.
        if (p >= step_ && Load(old + p - step_) == Load(old + p)) continue;
        const std::uint64_t hash = Hash(old + p);
        Bucket& b = t[BucketOf(hash)];
        const std::uint32_t slot = b.next;
        b.slot[slot] = static_cast<std::uint32_t>(p / step_ + 1);
        b.tag[slot] = TagOf(hash);
        b.next = slot + 1 == kSlots ? 0 : slot + 1;
    }
    return Outcome::Built;
}

std::size_t SeedIndex::Candidates(const std::uint8_t* at, std::size_t (&out)[kSlots]) const {
    if (buckets_ == 0) return 0;
    const std::uint64_t hash = Hash(at);
    const Bucket& b = table()[BucketOf(hash)];
    const std::uint8_t tag = TagOf(hash);
    std::size_t n = 0;
    for (std::size_t k = 0; k < kSlots; ++k) {
        if (b.tag[k] == tag && b.slot[k] != 0) out[n++] = (b.slot[k] - std::size_t{1}) * step_;
    }
    return n;
}

}  // namespace engine::compact
