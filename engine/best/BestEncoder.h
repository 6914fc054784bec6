#pragma once
// The writing half of the smallest-patch encoder: turns the matches the finder chose
// into typed-form commands, through the command emitter, and keeps track of the old
// position the patch reader will have.
//
// The reader's old position only ever moves forward. Matches of the copy chain
// (CopyChain.h) become Copy commands, after a Skip where their source lies ahead; the
// others become InsertFrom, or ReplaceFrom where the old bytes passed over are not
// the source of the next chain match. Literal bytes become Replace on the same
// condition, otherwise Insert.
#include <cstddef>
#include <cstdint>

#include "engine/creation/CommandEmitter.h"
#include "engine/creation/FilePair.h"
#include "engine/best/MatchFinder.h"
#include "support/ZMemoryStream.h"

namespace engine::best {

class BestEncoder {
public:
    // Appends commands to `image`, which holds the header already.
    BestEncoder(const FilePair& files, support::ZMemoryStream& image);

    // Writes the literal bytes up to `match` and the match itself. `onChain`: the match
    // is on the copy chain. `limit`: the old position the reader must not pass after
    // this match, the source of the next chain match (the old file's size if none).
    void CodeMatch(const Match& match, bool onChain, std::size_t limit);

    // Writes the rest of the new file as literal bytes; ends the stream.
    void Finish();

    // The old position the reader has after the commands so far.
    std::size_t OldPosition() const { return op_; }

private:
    void Literal(std::uint8_t type, std::size_t length);
    void Ordinary(std::uint8_t type, std::size_t length);
    void Extended(std::uint8_t type, std::size_t source, std::size_t length);
    void FlushPending();

    const FilePair& f_;
    support::ZMemoryStream& image_;
    CommandEmitter emitter_;
    // The commands so far reproduce new[0 .. np_) and leave the reader at old position op_.
    std::size_t op_ = 0;
    std::size_t np_ = 0;
    bool anyCommand_ = false;
    // A Copy or Skip not written yet, so that the next one of the same type joins it:
    // two ordinary commands of one type in a row would read as an extended command.
    std::uint8_t pendingType_ = Copy;
    std::size_t pendingLength_ = 0;
};

}  // namespace engine::best
