#include "engine/BlockCoder.h"

#include <algorithm>

#include "engine/PatchFormat.h"

namespace engine {

namespace {

// Half-widths of the old-file window searched around the current old position: a
// narrow one for short hit runs, a wide one when at least 16 words in a row hit.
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
    emitter_.Stream().WriteBytes(files_.newData + start, static_cast<std::uint32_t>(length));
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

    support::ZMemoryStream& stream = emitter_.Stream();
    const std::uint32_t s0 = stream.Size();
    const bool savedExtended = emitter_.PreviousExtended();
    const std::uint32_t savedPosition = emitter_.PreviousPosition();
    const std::uint8_t savedOrdinary = emitter_.LastOrdinaryType();
    const std::size_t blockStart = start;
    const std::size_t blockOld = c;
    emitter_.ResetCommandCount();
    const std::uint8_t copyType = type == Replace ? ReplaceFrom : InsertFrom;
    std::size_t f = length;

    // Scan what is left of the block for a copy; after each copy scan the rest again.
    for (bool copied = true; copied;) {
        copied = false;
        if (f < kMinCopy) break;
        const std::size_t last = start + f - kMinCopy;  // last position whose word lies in the block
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
            // Accept at least 4 hits in a row before a miss, or at least 2 up to the end.
            const bool missed = runMiss <= last;
            const std::size_t k = runMiss - 1;
            if (missed ? runMiss < i + 4 : k <= i) continue;

            const std::size_t u = k - i < 16 ? kNarrowWindow : kWideWindow;
            if (kernels_.windowFilter) {
                // A word found in none of the windows means no match of 4 bytes there.
                // Measured on random data with moved blocks, slow mode with and without
                // the filter: 6 MB 2.9 s against 28 s, 1 MB 0.48 s against 3.1 s.
                if (!filter_) filter_ = std::make_unique<WindowWordFilter>(files_.oldData, files_.oldSize);
                if (!filter_->MayOccur(WordAt(files_.newData + i), c, u)) continue;
            }
            const std::size_t blockEnd = start + f;
            const std::size_t oldSize = files_.oldSize;
            WindowMatch best;
            const std::size_t nearBegin = c > u ? c - u : 0;
            // The first old positions, the window around the current old position, and
            // the last old positions, in this order; among equal lengths the first wins.
            kernels_.window(files_, 0, std::min(u + 1, nearBegin), i, blockEnd, best);
            kernels_.window(files_, nearBegin, std::min(oldSize, c + u) + 1, i, blockEnd, best);
            kernels_.window(files_, std::max(c + u, oldSize > u ? oldSize - u : 0), oldSize, i, blockEnd, best);
            if (best.length < kMinCopy) continue;

            if (i > start) {
                EmitLiteral(type, start, i - start, c);
                f -= i - start;
                if (type == Replace) c += i - start;
                start = i;
            }
            const std::uint8_t flag = f == best.length ? kEndFlag : 0;
            emitter_.EmitCommand(static_cast<std::uint8_t>(copyType | flag), static_cast<std::uint32_t>(best.length),
                                 static_cast<std::uint32_t>(best.position), static_cast<std::uint32_t>(c));
            f -= best.length;
            start += best.length;
            if (copyType == ReplaceFrom) c += best.length;
            copied = true;
            break;
        }
    }

    // Copies that cost more than the whole block as one plain command are abandoned.
    // The comparison counts only what was written so far, not the rest written below.
    const std::uint32_t added = stream.Size() - s0;
    if (added > 0) {
        const std::size_t plain = emitter_.EncodeCommand(type, static_cast<std::uint32_t>(length), 0, 0).size + length;
        if (plain < added) {
            if (emitter_.CommandCount() > 0) stream.Resize(s0);
            emitter_.SetPreviousExtended(savedExtended);
            emitter_.SetPreviousPosition(savedPosition);
            emitter_.SetLastOrdinaryType(savedOrdinary);
            start = blockStart;
            c = blockOld;
            f = length;
        }
    }
    if (f > 0) EmitLiteral(type, start, f, c);
}

}  // namespace engine
