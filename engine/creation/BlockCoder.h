#pragma once
// Codes a stretch of the new file that the search must write as literal data: an
// Insert block (new bytes with no counterpart) or a Replace block (new bytes over as
// many old bytes).
//
// In the plain case the block is one command followed by its bytes. In the slow mode
// (typed form only) the coder first looks inside the block for runs of at least 4
// bytes that already exist in the old file near the current old position (or at its
// start or end) and writes them as InsertFrom or ReplaceFrom commands instead.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/creation/CommandEmitter.h"
#include "engine/creation/FilePair.h"
#include "engine/creation/FingerprintIndex.h"
#include "engine/creation/ProgressSink.h"
#include "engine/creation/ScanKernels.h"
#include "engine/creation/WindowWordFilter.h"

namespace engine {

class BlockCoder {
public:
    // `index` is read only in the slow mode; it may be null when `slow` is false.
    BlockCoder(const FilePair& files, CommandEmitter& emitter, bool slow, const FingerprintIndex* index,
               ProgressSink& sink, const ScanKernels& kernels);

    // Appends the commands and literal bytes that reproduce new[start .. start + length).
    // `type` is Insert or Replace; `oldPosition` is where the patch reader will be in the
    // old file when it reaches this block.
    void CodeLiteralBlock(std::uint8_t type, std::size_t start, std::size_t length, std::size_t oldPosition);

    // True when a block of this length at this old position is written as one command
    // followed by its bytes, without a search for copies.
    bool IsPlain(std::size_t length, std::size_t oldPosition) const;

    // True once the sink cancelled while a long literal stretch was written: the
    // image is incomplete then.
    bool Stopped() const { return stopped_; }

private:
    // The stream's size and the emitter's state before a block, to go back to when
    // the copies found in it cost more than the plain block.
    struct Mark {
        std::uint32_t streamSize;
        bool previousExtended;
        std::uint32_t previousPosition;
        std::uint8_t lastOrdinaryType;
    };

    void EmitLiteral(std::uint8_t type, std::size_t start, std::size_t length, std::size_t oldPosition);
    bool IsHitAt(std::size_t i) const;
    // The first position of new[start .. start + length) that starts a run of hits
    // long enough and a copy of at least 4 bytes from the old windows around old
    // position c: its position and the copy; false when there is none.
    bool FindCopy(std::size_t start, std::size_t length, std::size_t c, std::size_t* at, WindowMatch* copy);
    // The longest match for new[i .. blockEnd) in the old windows of half-width u.
    WindowMatch ScanWindows(std::size_t i, std::size_t blockEnd, std::size_t c, std::size_t u) const;
    Mark MarkEmitter() const;
    // True when what was written since the mark costs more than the block written as
    // one plain command.
    bool CopiesCostMore(const Mark& mark, std::uint8_t type, std::size_t length) const;
    void RewindTo(const Mark& mark);

    const FilePair& files_;
    CommandEmitter& emitter_;
    bool slow_;
    const FingerprintIndex* index_;
    ProgressSink& sink_;
    const ScanKernels& kernels_;
    std::unique_ptr<WindowWordFilter> filter_;  // made on first use
    bool stopped_ = false;
};

}  // namespace engine
