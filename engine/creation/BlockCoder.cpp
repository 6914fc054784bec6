#include "engine/creation/BlockCoder.h"

#include "engine/creation/LiteralWrite.h"

#include <algorithm>

#include "engine/format/PatchFormat.h"

namespace engine {

namespace {

// A position starts a copy only when the words from it on hit the fingerprint index
// this many times in a row before the first miss, or this many times up to the
// block's end.
constexpr std::size_t kMinHitsBeforeMiss = 4;
constexpr std::size_t kMinHitsToEnd = 2;

// Half-widths of the old-file window searched around the current old position: a
// narrow one for runs of up to kNarrowRunHits hits, a wide one for longer runs.
constexpr std::size_t kNarrowRunHits = 16;
constexpr std::size_t kNarrowWindow = 2047;
constexpr std::size_t kWideWindow = 32767;

// A copy must be at least this long to replace literal bytes.
constexpr std::size_t kMinCopy = 4;

}  // namespace

BlockCoder::BlockCoder(const FilePair& files, CommandEmitter& emitter, bool slow, const FingerprintIndex* index,
                       ProgressSink& sink, const ScanKernels& kernels)
    : files_(files), emitter_(emitter), slow_(slow), index_(index), sink_(sink), kernels_(kernels) {}

void BlockCoder::EmitLiteral(std::uint8_t type, std::size_t start, std::size_t length, std::size_t oldPosition) {
    emitter_.EmitCommand(type, static_cast<std::uint32_t>(length), 0, static_cast<std::uint32_t>(oldPosition));
    if (!WriteLiteralBytes(emitter_.Stream(), files_.newData + start, length, sink_)) stopped_ = true;
}

bool BlockCoder::IsHitAt(std::size_t i) const { return index_->IsHit(WordAt(files_.newData + i)); }

bool BlockCoder::IsPlain(std::size_t length, std::size_t oldPosition) const {
    // A stream's first command (old position 0) must be ordinary, and the alternating
    // form has no extended commands at all.
    return length < kMinCopy || emitter_.Form() == StreamForm::Alternating || !slow_ || oldPosition == 0 ||
           index_ == nullptr;
}

void BlockCoder::CodeLiteralBlock(std::uint8_t type, std::size_t start, std::size_t length, std::size_t c) {
    if (IsPlain(length, c)) {
        EmitLiteral(type, start, length, c);
        return;
    }
    const Mark mark = MarkEmitter();
    emitter_.ResetCommandCount();
    const std::uint8_t copyType = type == Replace ? ReplaceFrom : InsertFrom;

    // What is left of the block: new[at .. at + left), with the reader at old position
    // `old` when it gets there. Scan it for a copy; after each copy scan the rest again.
    std::size_t at = start;
    std::size_t left = length;
    std::size_t old = c;
    std::size_t copyAt = 0;
    WindowMatch copy;
    while (left >= kMinCopy && FindCopy(at, left, old, &copyAt, &copy)) {
        if (copyAt > at) {
            EmitLiteral(type, at, copyAt - at, old);
            if (stopped_) return;
            left -= copyAt - at;
            if (type == Replace) old += copyAt - at;
            at = copyAt;
        }
        const std::uint8_t flag = left == copy.length ? kEndFlag : 0;
        emitter_.EmitCommand(static_cast<std::uint8_t>(copyType | flag), static_cast<std::uint32_t>(copy.length),
                             static_cast<std::uint32_t>(copy.position), static_cast<std::uint32_t>(old));
        left -= copy.length;
        at += copy.length;
        if (copyType == ReplaceFrom) old += copy.length;
    }

    if (CopiesCostMore(mark, type, length)) {
        RewindTo(mark);
        at = start;
        left = length;
        old = c;
    }
    if (left > 0) EmitLiteral(type, at, left, old);
}

bool BlockCoder::FindCopy(std::size_t start, std::size_t length, std::size_t c, std::size_t* at,
                          WindowMatch* copy) {
    const std::size_t last = start + length - kMinCopy;  // last position whose word lies in the block
    // First miss after a hit run, remembered while the scan stays inside that run
    // (every later start in it sees the same miss), so a long run of hits is walked
    // once rather than once per start.
    std::size_t runMiss = 0;
    bool runKnown = false;
    for (std::size_t i = start; i <= last; ++i) {
        sink_.Pump();
        if (!IsHitAt(i)) continue;
        if (!runKnown || i >= runMiss) {
            runMiss = i + 1;
            while (runMiss <= last && IsHitAt(runMiss)) ++runMiss;
            runKnown = true;
        }
        const std::size_t hits = runMiss - i;  // from i up to the miss or the block's end
        const bool missed = runMiss <= last;
        if (hits < (missed ? kMinHitsBeforeMiss : kMinHitsToEnd)) continue;

        const std::size_t u = hits <= kNarrowRunHits ? kNarrowWindow : kWideWindow;
        if (kernels_.windowFilter) {
            // A word found in none of the windows means no match of 4 bytes there.
            // Measured on random data with moved blocks, slow mode with and without
            // the filter: 6 MB 2.9 s against 28 s, 1 MB 0.48 s against 3.1 s.
            if (!filter_) filter_ = std::make_unique<WindowWordFilter>(files_.oldData, files_.oldSize);
            if (!filter_->MayOccur(WordAt(files_.newData + i), c, u)) continue;
        }
        const WindowMatch best = ScanWindows(i, start + length, c, u);
        if (best.length < kMinCopy) continue;
        *at = i;
        *copy = best;
        return true;
    }
    return false;
}

WindowMatch BlockCoder::ScanWindows(std::size_t i, std::size_t blockEnd, std::size_t c, std::size_t u) const {
    const std::size_t oldSize = files_.oldSize;
    WindowMatch best;
    const std::size_t nearBegin = c > u ? c - u : 0;
    // The first old positions, the window around the current old position, and
    // the last old positions, in this order; among equal lengths the first wins.
    kernels_.window(files_, 0, std::min(u + 1, nearBegin), i, blockEnd, best);
    kernels_.window(files_, nearBegin, std::min(oldSize, c + u) + 1, i, blockEnd, best);
    kernels_.window(files_, std::max(c + u, oldSize > u ? oldSize - u : 0), oldSize, i, blockEnd, best);
    return best;
}

BlockCoder::Mark BlockCoder::MarkEmitter() const {
    return Mark{emitter_.Stream().Size(), emitter_.PreviousExtended(), emitter_.PreviousPosition(),
                emitter_.LastOrdinaryType()};
}

bool BlockCoder::CopiesCostMore(const Mark& mark, std::uint8_t type, std::size_t length) const {
    // The comparison counts only what was written so far, not the rest written after it.
    const std::uint32_t added = emitter_.Stream().Size() - mark.streamSize;
    if (added == 0) return false;
    const std::size_t plain = emitter_.EncodeCommand(type, static_cast<std::uint32_t>(length), 0, 0).size + length;
    return plain < added;
}

void BlockCoder::RewindTo(const Mark& mark) {
    if (emitter_.CommandCount() > 0) emitter_.Stream().Resize(mark.streamSize);
    emitter_.SetPreviousExtended(mark.previousExtended);
    emitter_.SetPreviousPosition(mark.previousPosition);
    emitter_.SetLastOrdinaryType(mark.lastOrdinaryType);
}

}  // namespace engine
