#pragma once
// The search of the smallest-patch encoder: walks the new file once and finds, in
// new-file order, the stretches it takes from the old file, wherever they lie there.
//
// At every position it weighs a few candidates: the old position the patch reader
// will probably have (a Copy costs one or two bytes there), the place right after the
// previous match (a moved block that goes on after a small change), the nearest place
// of the next 8 bytes ahead of that old position (the file going on after an edit),
// and the places the hash indexes of the whole old file give for the bytes there. Each candidate is measured
// forwards and backwards into the literal bytes before it, and scored by the bytes it
// saves: its length less what its commands will cost. The best positive score is
// taken, unless one of the next few positions scores higher (lazy matching), or the
// long seeds find a better match a few positions on (the long-seed index holds only
// every few positions, and a long match found there reaches back to here), or, for a
// match from elsewhere, a match at the expected old position a few bytes on (a changed
// field of a record: the record goes on there). In these last two cases the match
// first found is still taken up to where the better one begins, when that saves
// bytes: a changed field of a record is often found in another record.
#include <cstddef>
#include <cstdint>

#include "engine/best/MatchIndex.h"
#include "engine/creation/FilePair.h"
#include "engine/creation/NearWindow.h"

namespace engine::best {

// new[newStart .. newStart + length) equals old[source .. source + length).
struct Match {
    std::size_t newStart = 0;
    std::size_t source = 0;
    std::size_t length = 0;
};

class MatchFinder {
public:
    enum class Status {
        Found,     // `match` holds the next match
        Scanning,  // a stretch was scanned without a match; call again
        End,       // the rest of the new file is literal
    };

    // `shortSeeds` finds stretches of 8 bytes and more; `longSeeds`, with seeds of 32
    // bytes, finds the right place of a long stretch in repetitive data, where an
    // 8-byte string occurs in too many places for a bucket to hold them all.
    MatchFinder(const FilePair& files, const MatchIndex& shortSeeds, const MatchIndex& longSeeds);

    // The next match; it begins at or after the end of the previous one. Returns after
    // at most about 64 KiB of scanning, so that the caller can report progress and ask
    // for a cancel in between.
    Status Next(Match& match);

    // How far the scan has come through the new file.
    std::size_t Position() const { return i_; }

private:
    struct Candidate {
        Match match;
        std::ptrdiff_t gain = 0;  // bytes saved against writing the stretch literally
        bool aligned = false;     // at the expected old position: Copy commands
    };

    enum class Probe { All, AlignedOnly, LongSeedsOnly };

    Candidate BestAt(std::size_t i, Probe probe) const;
    void Consider(std::size_t i, std::size_t source, bool aligned, Candidate& best) const;
    std::size_t ExtendedCost(std::size_t source, std::size_t length) const;
    // `c` cut to end at new position `end` (not aligned), its gain measured again; no
    // match at all when it begins there or later.
    Candidate Truncated(const Candidate& c, std::size_t end) const;
    // `next`, a better match that begins inside `c`, displaces it; `c` still covers the
    // bytes before `next` when that saves bytes. Then `c` becomes that part and `next`
    // is left pending (answers true); otherwise `c` becomes `next`.
    bool KeepHead(Candidate& c, const Candidate& next);
    // `mayAlign`: a match near enough ahead of the expected old position moves it.
    void Accept(const Match& match, bool mayAlign = true);

    const FilePair& f_;
    void ConsiderIndexed(std::size_t i, const MatchIndex& index, Candidate& best) const;

    const MatchIndex& shortSeeds_;
    const MatchIndex& longSeeds_;
    NearWindow near_;
    // The aligned match that follows the match just returned, found together with it.
    Match pending_;
    bool hasPending_ = false;
    std::size_t i_ = 0;  // the next position of the new file to look at
    // The previous match ends at lastEnd_ in the new file and at lastSourceEnd_ in the
    // old file; every position from lastEnd_ up to i_ is literal so far.
    std::size_t lastEnd_ = 0;
    std::size_t lastSourceEnd_ = 0;
    // The last match that moved the reader's old position forward ends at alignNew_ in
    // the new file and at oldPosition_ in the old file. Literal bytes and matches taken
    // from elsewhere since then may replace old bytes (the reader is then on the
    // diagonal oldPosition_ - alignNew_) or be inserted (it is still at oldPosition_).
    std::size_t alignNew_ = 0;
    std::size_t oldPosition_ = 0;
};

}  // namespace engine::best
