#include "engine/best/MatchFinder.h"

#include <algorithm>
#include <cstdint>

#include "engine/creation/RunLength.h"

namespace engine::best {

namespace {

// A scan without a match returns to the caller after this many positions.
constexpr std::size_t kScanChunk = std::size_t{64} << 10;

// Every second position of the near window is indexed, every fourth above 64 MiB of
// old file. (Every position cost a fifth of the whole run on a 20 MB pair, for
// patches a few bytes smaller; every second one still took a sixth of the run on a
// 200 MB pair.)
constexpr std::size_t kEveryFourthNearAbove = std::size_t{64} << 20;

// A match shorter than this gives way to a better one that starts up to kLookAhead
// bytes later (an aligned one to the next byte's only). (On the tar pair of the test
// corpus: looking 1 byte ahead gave 69,954 bytes, 4 bytes 68,433, 8 bytes 70,120;
// libcrypto 794,409, 774,416 and 772,763 bytes.)
constexpr std::size_t kLazyBelow = 64;
constexpr std::size_t kLookAhead = 4;

// How far past a match from elsewhere a match at the expected old position is looked for.
constexpr std::size_t kAlignedProbe = 32;

// In a stretch without matches the scan moves 1 + (stretch length >> kSkipShift)
// positions at a time, at most 1 + kLargestSkip.
constexpr unsigned kSkipShift = 8;
constexpr std::size_t kLargestSkip = 15;

// The seed length of the near indexes.
constexpr std::size_t kNearSeed = 8;

// Buckets are fetched this many positions ahead of their lookup.
constexpr std::size_t kPrefetchAhead = 8;

// A forward match this far beyond the expected old position, relative to its length,
// is taken as a chance match: it does not move the expected old position.
constexpr std::size_t kJumpSlack = 4096;
constexpr std::size_t kJumpPerByte = 64;

// Bytes of a number written as 7-bit continuation groups (at least one).
std::size_t Groups(std::size_t value) {
    std::size_t n = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++n;
    }
    return n;
}

// Bytes of an ordinary command (Copy, Skip) of this length.
std::size_t OrdinarySize(std::size_t length) { return length < 32 ? 1 : 1 + Groups(length >> 5); }

// A match that splits a literal run costs its own commands and one more command for
// the literal bytes after it.
constexpr std::size_t kSplitCost = 1;


}  // namespace

MatchFinder::MatchFinder(const FilePair& files, const MatchIndex& shortSeeds, const MatchIndex& longSeeds)
    : f_(files), shortSeeds_(shortSeeds), longSeeds_(longSeeds), near_(files.oldData, files.oldSize, kEveryFourthNearAbove) {}

MatchFinder::Status MatchFinder::Next(Match& match) {
    if (hasPending_) {
        hasPending_ = false;
        Accept(pending_);
        match = pending_;
        return Status::Found;
    }
    const std::size_t stop = std::min(f_.newSize, i_ + kScanChunk);
    while (i_ < stop) {
        Candidate c = BestAt(i_, Probe::All);
        if (c.gain <= 0) {
            // The longer the stretch without a match, the larger the step: data that
            // shares nothing with the old file is passed quickly, and a match that
            // begins in a skipped position is still found from a later one and
            // extended back to its start. (A 20 MB pair of unrelated files: 3.45 s of CPU
            // before, 0.59 s after, together with the near windows' halved step.)
            i_ += 1 + std::min<std::size_t>((i_ - lastEnd_) >> kSkipShift, kLargestSkip);
            continue;
        }
        if (c.match.length < kLazyBelow) {
            const std::size_t end =
                std::min({c.match.newStart + c.match.length, i_ + (c.aligned ? 2 : kLookAhead), f_.newSize});
            for (std::size_t j = i_ + 1; j < end; ++j) {
                const Candidate later = BestAt(j, Probe::All);
                if (later.gain > c.gain) c = later;
            }
        }
        if (!c.aligned) {
            const std::size_t longEnd = std::min(c.match.newStart + c.match.length, i_ + longSeeds_.Step());
            for (std::size_t j = i_ + 1; j < longEnd; ++j) {
                const Candidate longer = BestAt(j, Probe::LongSeedsOnly);
                if (longer.gain > c.gain && KeepHead(c, longer)) break;
            }
        }
        if (!c.aligned && !hasPending_) {
            const std::size_t end = std::min(c.match.newStart + c.match.length, i_ + kAlignedProbe);
            for (std::size_t j = i_ + 1; j < end; ++j) {
                const Candidate aligned = BestAt(j, Probe::AlignedOnly);
                if (aligned.gain > c.gain) {
                    // A changed field of a record, often found in another record.
                    KeepHead(c, aligned);
                    break;
                }
            }
        }
        // A match cut short before the next one leaves the expected old position to it.
        Accept(c.match, !hasPending_);
        match = c.match;
        return Status::Found;
    }
    i_ = std::min(i_, f_.newSize);
    return i_ >= f_.newSize ? Status::End : Status::Scanning;
}

MatchFinder::Candidate MatchFinder::BestAt(std::size_t i, Probe probe) const {
    Candidate best;
    if (probe == Probe::LongSeedsOnly) {
        ConsiderIndexed(i, longSeeds_, best);
        return best;
    }
    // The reader's old position if everything since the last forward move replaced old
    // bytes, if it was all inserted, and if only the literal bytes since the last
    // match replaced old ones.
    const std::size_t sinceAlign = i - alignNew_;
    const std::size_t gap = i - lastEnd_;
    Consider(i, oldPosition_ + sinceAlign, true, best);
    if (sinceAlign != 0) Consider(i, oldPosition_, true, best);
    if (gap != sinceAlign && gap != 0) Consider(i, oldPosition_ + gap, true, best);
    if (probe == Probe::AlignedOnly) return best;
    if (lastSourceEnd_ != oldPosition_) {
        Consider(i, lastSourceEnd_ + gap, false, best);
        if (gap != 0) Consider(i, lastSourceEnd_, false, best);
    }
    if (i + kNearSeed <= f_.newSize) {
        const std::size_t near = near_.Ahead(f_.newData + i);
        if (near != SIZE_MAX) Consider(i, near, false, best);
        const std::size_t behind = near_.Behind(f_.newData + i);
        if (behind != SIZE_MAX) Consider(i, behind, false, best);
    }
    ConsiderIndexed(i, shortSeeds_, best);
    ConsiderIndexed(i, longSeeds_, best);
    return best;
}

void MatchFinder::ConsiderIndexed(std::size_t i, const MatchIndex& index, Candidate& best) const {
    const std::size_t seed = index.SeedLength();
    if (i + kPrefetchAhead + seed <= f_.newSize) index.Prefetch(f_.newData + i + kPrefetchAhead);
    if (i + seed > f_.newSize) return;
    std::uint32_t candidates[MatchIndex::kBucketSlots];
    const std::size_t n = index.Candidates(f_.newData + i, candidates);
    for (std::size_t k = 0; k < n; ++k) Consider(i, candidates[k], false, best);
}

void MatchFinder::Consider(std::size_t i, std::size_t source, bool aligned, Candidate& best) const {
    if (source >= f_.oldSize) return;
    const std::size_t forward =
        RunLength(f_.oldData, source, f_.newData, i, std::min(f_.oldSize - source, f_.newSize - i));
    if (forward == 0) return;
    // Backwards into the literal bytes since the previous match, but not from ahead of
    // the expected old position to behind it: the match would then overlap the old
    // bytes already passed and could no longer be a Copy.
    const std::size_t floor = source >= oldPosition_ ? oldPosition_ : 0;
    const std::size_t maxBack = std::min(i - lastEnd_, source - floor);
    std::size_t back = 0;
    while (back < maxBack && f_.oldData[source - back - 1] == f_.newData[i - back - 1]) ++back;
    const Match m{i - back, source - back, forward + back};
    std::size_t cost = aligned ? OrdinarySize(m.length) + kSplitCost : ExtendedCost(m.source, m.length);
    if (m.newStart + m.length == f_.newSize) cost -= kSplitCost;  // no literal bytes after it
    const std::ptrdiff_t gain = static_cast<std::ptrdiff_t>(m.length) - static_cast<std::ptrdiff_t>(cost);
    if (gain > best.gain) best = {m, gain, aligned};
}

MatchFinder::Candidate MatchFinder::Truncated(const Candidate& c, std::size_t end) const {
    if (c.match.newStart >= end) return {};
    Candidate t = c;
    t.match.length = std::min(c.match.length, end - c.match.newStart);
    // No literal bytes follow it: the next match does.
    const std::size_t cost = ExtendedCost(t.match.source, t.match.length) - kSplitCost;
    t.gain = static_cast<std::ptrdiff_t>(t.match.length) - static_cast<std::ptrdiff_t>(cost);
    return t;
}

bool MatchFinder::KeepHead(Candidate& c, const Candidate& next) {
    const Candidate head = Truncated(c, next.match.newStart);
    if (head.gain <= 0) {
        c = next;
        return false;
    }
    c = head;
    pending_ = next.match;
    hasPending_ = true;
    return true;
}

std::size_t MatchFinder::ExtendedCost(std::size_t source, std::size_t length) const {
    // The shortest of the four offset modes, measured from the expected old position.
    const std::size_t distance = source >= oldPosition_ ? source - oldPosition_ : oldPosition_ - source;
    const std::size_t value = std::min({distance, source, f_.oldSize - source});
    std::size_t cost = 1 + Groups(value >> 1) + Groups(length >> 1);
    // A forward source can also be reached by skipping the old bytes up to it.
    if (source > oldPosition_) cost = std::min(cost, OrdinarySize(distance) + OrdinarySize(length));
    return cost + kSplitCost;
}

void MatchFinder::Accept(const Match& match, bool mayAlign) {
    lastEnd_ = match.newStart + match.length;
    lastSourceEnd_ = match.source + match.length;
    if (mayAlign && match.source >= oldPosition_ &&
        match.source - oldPosition_ <= kJumpSlack + kJumpPerByte * match.length) {
        oldPosition_ = lastSourceEnd_;
        alignNew_ = lastEnd_;
        near_.MoveTo(oldPosition_);
    }
    i_ = lastEnd_;
}

}  // namespace engine::best
