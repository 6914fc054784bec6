#include "engine/best/BestEncoder.h"

#include <algorithm>
#include <cassert>

namespace engine::best {

namespace {

// A final literal run of at least this many bytes is cheaper as a tail command (one
// byte, no length) than as an Insert, whose length then needs a continuation byte.
constexpr std::size_t kTailFrom = 32;

}  // namespace

BestEncoder::BestEncoder(const FilePair& files, support::ZMemoryStream& image)
    : f_(files),
      image_(image),
      emitter_(image, StreamForm::Typed, static_cast<std::uint32_t>(files.oldSize), OffsetChoice::Shortest) {}

void BestEncoder::CodeMatch(const Match& match, bool onChain, std::size_t limit) {
    assert(match.newStart >= np_ && match.length > 0 && match.source + match.length <= f_.oldSize);
    const std::size_t end = match.source + match.length;
    const bool byCopy = match.source >= op_ && (onChain || end <= limit);
    const std::size_t gap = match.newStart - np_;
    if (gap != 0) {
        // Literal bytes replace old ones when the reader may pass over as many.
        const std::size_t reach = byCopy ? match.source : limit;
        Literal(op_ + gap <= reach ? Replace : Insert, gap);
    }
    if (byCopy) {
        if (match.source > op_) Ordinary(Skip, match.source - op_);
        Ordinary(Copy, match.length);
        op_ = end;
    } else if (!anyCommand_) {
        // A stream's first command must be ordinary: the reader starts without a last
        // ordinary type for an extended command to carry. The match's first byte goes
        // as a literal, which leaves the old position alone.
        Literal(Insert, 1);
        if (match.length > 1) CodeMatch({match.newStart + 1, match.source + 1, match.length - 1}, false, limit);
        return;
    } else {
        Extended(op_ + match.length <= limit ? ReplaceFrom : InsertFrom, match.source, match.length);
    }
    np_ = match.newStart + match.length;
}

void BestEncoder::Finish() {
    const std::size_t rest = f_.newSize - np_;
    FlushPending();
    if (rest == 0) return;
    // An ordinary command's type must differ from the ordinary command before it,
    // unless an extended command stands between them.
    const bool insertAllowed = !anyCommand_ || emitter_.PreviousExtended() || emitter_.LastOrdinaryType() != Insert;
    if (rest < kTailFrom && insertAllowed) {
        Literal(Insert, rest);
        return;
    }
    // The tail: every byte after it is output as it stands.
    emitter_.EmitCommand(insertAllowed ? Insert : Copy, 0);
    image_.WriteBytes(f_.newData + np_, static_cast<std::uint32_t>(rest));
    np_ = f_.newSize;
}

void BestEncoder::Literal(std::uint8_t type, std::size_t length) {
    FlushPending();
    emitter_.EmitCommand(type, static_cast<std::uint32_t>(length));
    image_.WriteBytes(f_.newData + np_, static_cast<std::uint32_t>(length));
    if (type == Replace) op_ += length;
    np_ += length;
    anyCommand_ = true;
}

void BestEncoder::Ordinary(std::uint8_t type, std::size_t length) {
    assert(type == Copy || type == Skip);
    if (pendingLength_ != 0 && pendingType_ != type) FlushPending();
    pendingType_ = type;
    pendingLength_ += length;
    anyCommand_ = true;
}

void BestEncoder::Extended(std::uint8_t type, std::size_t source, std::size_t length) {
    FlushPending();
    emitter_.EmitCommand(type, static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(source),
                         static_cast<std::uint32_t>(op_));
    if (type == ReplaceFrom) op_ += length;
}

void BestEncoder::FlushPending() {
    if (pendingLength_ == 0) return;
    // Lengths stay below 4 GiB: both run over the old file, which is smaller.
    emitter_.EmitCommand(pendingType_, static_cast<std::uint32_t>(pendingLength_));
    pendingLength_ = 0;
}

}  // namespace engine::best
