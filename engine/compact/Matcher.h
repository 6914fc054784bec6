#pragma once
// The search of the compact maker: walks the new file once and cuts it into segments
// taken from the old file, each of which may differ from the old bytes in places, and
// literal bytes between them.
//
// First it finds anchors: stretches of the new file that occur exactly in the old
// file. At each position it tries the diagonal of the previous anchor first (the old
// file going on where the last stretch came from); right after an edit it tries the
// diagonal's own old bytes a little further on and the place where it broke; then the
// window index around the main line (NearWindow) and the seed index of the whole old
// file. A candidate is weighed by the literal bytes it spares against the cost of
// naming it (CostModel), over what the current diagonal would already give. Then
// consecutive anchors of one diagonal are joined where the bytes between them are
// cheaper as differences than as literal bytes, and each anchor is grown on its own
// diagonal, forwards into the gap after it and backwards into the gap before it, over
// bytes that differ here and there (a shifted address, a changed field) as long as
// the bytes that agree outweigh those that do not; what no anchor reaches becomes
// literal bytes.
#include <cstddef>
#include <cstdint>

#include "engine/compact/CostModel.h"
#include "engine/compact/SeedIndex.h"
#include "engine/compact/WorkPacer.h"
#include "engine/creation/FilePair.h"
#include "engine/creation/NearWindow.h"

namespace engine::compact {

// new[newStart + k] is made from old[oldStart + k] (equal, or with a difference).
struct Segment {
    std::size_t newStart = 0;
    std::size_t oldStart = 0;
    std::size_t length = 0;
};

class Matcher {
public:
    enum class Status {
        Found,     // `segment` holds the next segment
        Scanning,  // a stretch was scanned without a result; call again
        End,       // the rest of the new file is literal
        Cancelled, // the pacer was told to stop
    };

    // Long loops over one stretch (growing a segment, weighing a gap) tell `pacer`.
    Matcher(const FilePair& files, const SeedIndex& index, const CostModel& costs, WorkPacer& pacer);

    // The next segment; it begins at or after the end of the previous one. Returns
    // after at most about 64 KiB of scanning or 16 MiB of equal bytes, so that the
    // caller can report progress and ask for a cancel in between.
    Status Next(Segment& segment);

    // How far the scan has come through the new file.
    std::size_t Position() const { return i_; }

private:
    struct Anchor {
        std::size_t newStart = 0;
        std::size_t oldStart = 0;
        std::size_t length = 0;
    };
    enum class Scan { Found, Scanning, End };

    Scan FindAnchor(Anchor& anchor);
    // Measures the candidate source `c` for the seed at i_ and keeps it in `best` when
    // it saves more.
    void Consider(std::size_t c, Anchor& best, double& bestGain) const;
    void Accepted(const Anchor& anchor);
    // How many of new[from .. from + length) equal the old byte on diagonal `diag`.
    std::size_t MatchesOnDiagonal(std::ptrdiff_t diag, std::size_t from, std::size_t length) const;
    static bool SameDiagonal(const Segment& a, const Segment& b);
    // Whether the gap between two segments of one diagonal is better carried as
    // differences than as literal bytes.
    bool BridgeWorthwhile(const Segment& a, const Segment& b) const;
    // Grows `a` forwards and `b` backwards into the gap between them.
    void Resolve(Segment& a, Segment& b) const;
    std::size_t GrowForward(const Segment& a, std::size_t limit) const;
    std::size_t GrowBackward(const Segment& b, std::size_t limit) const;

    const FilePair& f_;
    const SeedIndex& index_;
    CostModel costs_;
    WorkPacer& pacer_;
    NearWindow near_;
    std::size_t i_ = 0;            // the next position of the new file to look at
    std::ptrdiff_t diag_ = 0;      // old position - new position of the last anchor
    std::size_t anchorEnd_ = 0;    // where the last anchor ends in the new file
    std::size_t segmentEnd_ = 0;   // where the last segment handed out ends
    Segment pending_;              // the last anchor, grown backwards, not handed out yet
    bool hasPending_ = false;
};

}  // namespace engine::compact
