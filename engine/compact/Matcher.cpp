#include "engine/compact/Matcher.h"

#include <algorithm>
#include <cstring>

#include "engine/creation/RunLength.h"

namespace engine::compact {

namespace {

constexpr std::size_t kSeed = SeedIndex::kSeed;
constexpr std::size_t kDiagonalSeed = 6;

// How far on an edit's end is looked for on the diagonal's own old bytes.
constexpr std::size_t kShift = 64;

// A scan without an anchor returns to the caller after this many positions.
constexpr std::size_t kScanChunk = std::size_t{64} << 10;

// Every second position of the near window is indexed, every fourth above 16 MiB of
// old file: the window passes over the whole old file, and indexing it took a fifth
// of the run on the tar pair (59 MB).
constexpr std::size_t kEveryFourthNearAbove = std::size_t{16} << 20;

// An anchor is at most this long; a longer stretch of equal bytes becomes several
// anchors one after the other on the same diagonal, which join, and the caller gets to
// report progress between them. Measuring a candidate reads its whole length twice.
constexpr std::size_t kLongestAnchor = std::size_t{16} << 20;

// Loops over one stretch tell the pacer every this many bytes.
constexpr std::size_t kPaceEvery = std::size_t{1} << 20;

// In a stretch without anchors the scan moves 1 + (stretch length >> kSkipShift)
// positions at a time, at most 1 + kLargestSkip.
constexpr unsigned kSkipShift = 8;
constexpr std::size_t kLargestSkip = 15;

// Growing a segment over bytes that differ: each byte that agrees adds kAgree, each
// one that differs takes kDiffer away, and the segment ends where the sum was
// highest. The walk gives up once the sum has fallen kGiveUp below that.
constexpr std::ptrdiff_t kAgree = 1;
constexpr std::ptrdiff_t kDiffer = 1;
constexpr std::ptrdiff_t kGiveUp = 64;

// A source this far beyond the main line, relative to its length, is a detour.
constexpr std::size_t kJumpSlack = 4096;
constexpr std::size_t kJumpPerByte = 64;

std::uint64_t Load(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

Matcher::Matcher(const FilePair& files, const SeedIndex& index, const CostModel& costs, WorkPacer& pacer)
    : f_(files), index_(index), costs_(costs), pacer_(pacer), near_(files.oldData, files.oldSize, kEveryFourthNearAbove) {}

std::size_t Matcher::MatchesOnDiagonal(std::ptrdiff_t diag, std::size_t from, std::size_t length) const {
    // Only the part of the stretch whose old position lies inside the old file.
    const std::ptrdiff_t lo = std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(from), -diag);
    const std::ptrdiff_t hi = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(from + length),
                                                       static_cast<std::ptrdiff_t>(f_.oldSize) - diag);
    std::size_t n = 0;
    for (std::ptrdiff_t piece = lo; piece < hi; piece += static_cast<std::ptrdiff_t>(kPaceEvery)) {
        const std::ptrdiff_t end = std::min(hi, piece + static_cast<std::ptrdiff_t>(kPaceEvery));
        for (std::ptrdiff_t k = piece; k < end; ++k) n += f_.newData[k] == f_.oldData[k + diag];
        if (!pacer_.Did(static_cast<std::size_t>(end - piece))) break;
    }
    return n;
}

Matcher::Scan Matcher::FindAnchor(Anchor& anchor) {
    const std::size_t stop = std::min(f_.newSize, i_ + kScanChunk);
    while (i_ < stop) {
        if (i_ + kSeed > f_.newSize) {
            i_ = f_.newSize;
            return Scan::End;
        }
        const std::uint8_t* at = f_.newData + i_;
        // The current diagonal first: the old file going on where the last anchor
        // came from, without a lookup. A few equal bytes are enough there: where
        // every eighth byte or so differs (shifted addresses), no 8-byte seed matches
        // anywhere, yet the diagonal carries the stretch with its differences.
        const std::ptrdiff_t o = static_cast<std::ptrdiff_t>(i_) + diag_;
        if (o >= 0 && static_cast<std::size_t>(o) + kDiagonalSeed <= f_.oldSize &&
            std::memcmp(at, f_.oldData + o, kDiagonalSeed) == 0) {
            const std::size_t source = static_cast<std::size_t>(o);
            const std::size_t forward = RunLength(f_.oldData, source, f_.newData, i_,
                                                  std::min({f_.oldSize - source, f_.newSize - i_, kLongestAnchor}));
            anchor = {i_, source, forward};
            i_ += forward;
            anchorEnd_ = i_;
            // A few equal bytes by chance, in text (made of the same words everywhere),
            // spare less than a segment costs: they stay literal bytes, but the scan
            // goes on from their end as from any anchor's.
            if (static_cast<double>(forward) * costs_.literal < costs_.command) continue;
            Accepted(anchor);
            return Scan::Found;
        }
        if (i_ + 8 + kSeed <= f_.newSize) index_.Prefetch(at + 8);
        Anchor best;
        double bestGain = 0;
        // An edit ends the diagonal; what it deleted or inserted is mostly short, and
        // the old file goes on a little further on, or a little later in the new
        // file. In text, where every 8 bytes occur in many places, the indexes rarely
        // name that place, so both are tried first: at the first position after the
        // last anchor the diagonals up to kShift bytes on (bytes deleted), at each of
        // the next kShift positions the old position where the diagonal broke (bytes
        // inserted).
        const std::size_t since = i_ - anchorEnd_;
        const std::ptrdiff_t broke = static_cast<std::ptrdiff_t>(anchorEnd_) + diag_;
        if (since <= kShift && anchorEnd_ != 0 && broke >= 0) {
            const auto brokeAt = static_cast<std::size_t>(broke);
            if (since == 0) {
                for (std::size_t d = 1; d <= kShift && brokeAt + d < f_.oldSize; ++d) Consider(brokeAt + d, best, bestGain);
            } else {
                Consider(brokeAt, best, bestGain);
            }
        }
        std::size_t candidates[SeedIndex::kSlots];
        const std::size_t n = index_.Candidates(at, candidates);
        for (std::size_t k = 0; k < n; ++k) Consider(candidates[k], best, bestGain);
        const std::size_t ahead = near_.Ahead(at);
        if (ahead != SIZE_MAX) Consider(ahead, best, bestGain);
        const std::size_t behind = near_.Behind(at);
        if (behind != SIZE_MAX) Consider(behind, best, bestGain);
        if (pacer_.Cancelled()) return Scan::Scanning;
        if (bestGain > 0) {
            anchor = best;
            diag_ = static_cast<std::ptrdiff_t>(best.oldStart) - static_cast<std::ptrdiff_t>(best.newStart);
            i_ = best.newStart + best.length;
            anchorEnd_ = i_;
            Accepted(best);
            return Scan::Found;
        }
        // The longer the stretch without an anchor, the larger the step: a match that
        // begins in a skipped position is still found from a later one and extended
        // back to its start.
        i_ += 1 + std::min<std::size_t>((i_ - anchorEnd_) >> kSkipShift, kLargestSkip);
    }
    return i_ >= f_.newSize ? Scan::End : Scan::Scanning;
}

void Matcher::Consider(std::size_t c, Anchor& best, double& bestGain) const {
    const std::uint8_t* at = f_.newData + i_;
    if (c + kSeed > f_.oldSize || Load(f_.oldData + c) != Load(at) || pacer_.Cancelled()) return;
    const std::size_t forward =
        RunLength(f_.oldData, c, f_.newData, i_, std::min({f_.oldSize - c, f_.newSize - i_, kLongestAnchor}));
    std::size_t back = 0;
    const std::size_t maxBack = std::min({i_ - anchorEnd_, c, kLongestAnchor});
    while (back < maxBack && f_.oldData[c - back - 1] == f_.newData[i_ - back - 1]) ++back;
    const std::size_t length = forward + back;
    const std::size_t start = i_ - back;
    const std::size_t current = MatchesOnDiagonal(diag_, start, length);
    const std::ptrdiff_t expected = static_cast<std::ptrdiff_t>(start) + diag_;
    const std::ptrdiff_t source = static_cast<std::ptrdiff_t>(c - back);
    const std::size_t distance = static_cast<std::size_t>(source > expected ? source - expected : expected - source);
    const double gain = (static_cast<double>(length) - static_cast<double>(current)) * costs_.literal - CostModel::Source(distance) - costs_.command;
    if (gain > bestGain) {
        bestGain = gain;
        best = {start, c - back, length};
    }
}

void Matcher::Accepted(const Anchor& anchor) {
    // The main line moves with an anchor a little ahead of it, or with a long one
    // further off; a short match from far away is a detour.
    const std::size_t from = near_.From();
    if (anchor.oldStart >= from && anchor.oldStart - from <= kJumpSlack + kJumpPerByte * anchor.length) {
        near_.MoveTo(anchor.oldStart + anchor.length);
    }
}

std::size_t Matcher::GrowForward(const Segment& a, std::size_t limit) const {
    // limit: the new position the segment may reach.
    const std::size_t n0 = a.newStart + a.length;
    const std::size_t o0 = a.oldStart + a.length;
    const std::size_t room = std::min(limit - n0, f_.oldSize - o0);
    std::ptrdiff_t sum = 0;
    std::ptrdiff_t best = 0;
    std::size_t length = 0;
    for (std::size_t k = 0; k < room; ++k) {
        sum += f_.newData[n0 + k] == f_.oldData[o0 + k] ? kAgree : -kDiffer;
        if (sum > best) {
            best = sum;
            length = k + 1;
        } else if (sum < best - kGiveUp) {
            break;
        }
        if ((k + 1) % kPaceEvery == 0 && !pacer_.Did(kPaceEvery)) break;
    }
    return length;
}

std::size_t Matcher::GrowBackward(const Segment& b, std::size_t limit) const {
    // limit: the new position the segment may reach back to.
    const std::size_t room = std::min(b.newStart - limit, b.oldStart);
    std::ptrdiff_t sum = 0;
    std::ptrdiff_t best = 0;
    std::size_t length = 0;
    for (std::size_t k = 1; k <= room; ++k) {
        sum += f_.newData[b.newStart - k] == f_.oldData[b.oldStart - k] ? kAgree : -kDiffer;
        if (sum > best) {
            best = sum;
            length = k;
        } else if (sum < best - kGiveUp) {
            break;
        }
        if (k % kPaceEvery == 0 && !pacer_.Did(kPaceEvery)) break;
    }
    return length;
}

void Matcher::Resolve(Segment& a, Segment& b) const {
    const std::size_t gapStart = a.newStart + a.length;
    const std::size_t gap = b.newStart - gapStart;
    std::size_t forward = GrowForward(a, b.newStart);
    std::size_t backward = GrowBackward(b, gapStart);
    if (forward + backward > gap) {
        // Both reach into the same bytes: split where the two diagonals together
        // agree with the most of them.
        const std::size_t overlap = forward + backward - gap;
        const std::size_t from = gapStart + forward - overlap;
        const std::ptrdiff_t da = static_cast<std::ptrdiff_t>(a.oldStart) - static_cast<std::ptrdiff_t>(a.newStart);
        const std::ptrdiff_t db = static_cast<std::ptrdiff_t>(b.oldStart) - static_cast<std::ptrdiff_t>(b.newStart);
        std::ptrdiff_t sum = 0;
        std::ptrdiff_t best = 0;
        std::size_t split = 0;
        for (std::size_t k = 0; k < overlap; ++k) {
            const std::size_t p = from + k;
            sum += f_.newData[p] == f_.oldData[p + da];
            sum -= f_.newData[p] == f_.oldData[p + db];
            if (sum > best) {
                best = sum;
                split = k + 1;
            }
            if ((k + 1) % kPaceEvery == 0 && !pacer_.Did(kPaceEvery)) break;
        }
        forward = forward - overlap + split;
        backward = gap - forward;
    }
    a.length += forward;
    b.newStart -= backward;
    b.oldStart -= backward;
    b.length += backward;
}

bool Matcher::SameDiagonal(const Segment& a, const Segment& b) {
    return b.oldStart >= a.oldStart && b.oldStart - a.oldStart == b.newStart - a.newStart;
}

bool Matcher::BridgeWorthwhile(const Segment& a, const Segment& b) const {
    // The gap between two anchors of one diagonal: as differences on that diagonal,
    // or as literal bytes and one more segment.
    const std::size_t from = a.newStart + a.length;
    const std::size_t gap = b.newStart - from;
    const std::ptrdiff_t diag = static_cast<std::ptrdiff_t>(a.oldStart) - static_cast<std::ptrdiff_t>(a.newStart);
    const std::size_t agree = MatchesOnDiagonal(diag, from, gap);
    const double asDifferences = static_cast<double>(gap - agree) * costs_.difference + static_cast<double>(agree) * costs_.zero;
    const double asLiteral = static_cast<double>(gap) * costs_.literal + costs_.command;
    return asDifferences <= asLiteral;
}

Matcher::Status Matcher::Next(Segment& segment) {
    const std::size_t from = i_;
    for (;;) {
        Anchor anchor;
        const Scan scan = FindAnchor(anchor);
        if (pacer_.Cancelled()) return Status::Cancelled;
        if (scan == Scan::Scanning) return Status::Scanning;
        if (scan == Scan::End) {
            if (!hasPending_) return Status::End;
            hasPending_ = false;
            pending_.length += GrowForward(pending_, f_.newSize);
            if (pacer_.Cancelled()) return Status::Cancelled;
            segment = pending_;
            segmentEnd_ = segment.newStart + segment.length;
            return Status::Found;
        }
        Segment next{anchor.newStart, anchor.oldStart, anchor.length};
        if (!hasPending_) {
            const std::size_t backward = GrowBackward(next, segmentEnd_);
            if (pacer_.Cancelled()) return Status::Cancelled;
            next.newStart -= backward;
            next.oldStart -= backward;
            next.length += backward;
            pending_ = next;
            hasPending_ = true;
            continue;
        }
        if (SameDiagonal(pending_, next) && BridgeWorthwhile(pending_, next)) {
            if (pacer_.Cancelled()) return Status::Cancelled;
            pending_.length = next.newStart + next.length - pending_.newStart;
            // A long stretch of anchors on one diagonal: the caller reports progress.
            if (i_ - from >= kLongestAnchor) return Status::Scanning;
            continue;
        }
        if (pacer_.Cancelled()) return Status::Cancelled;
        Resolve(pending_, next);
        if (pacer_.Cancelled()) return Status::Cancelled;
        segment = pending_;
        pending_ = next;
        segmentEnd_ = segment.newStart + segment.length;
        return Status::Found;
    }
}

}  // namespace engine::compact
