#pragma once
// The hot loops of the difference search and the block coder, each a small function
// that the search reads like a step of its algorithm.
//
// Each loop exists twice: a fast version that skips positions which cannot change the
// result, and, in the test tree, the literal loop it must match output for output.
// The search takes them as a set, so that tests can run a whole search with either.
#include <cstddef>
#include <cstdint>

#include "engine/creation/FilePair.h"

namespace engine {

// A stretch both files share: old start mo, new start mn, length ml (0: none).
struct Candidate {
    std::size_t mo = 0;
    std::size_t mn = 0;
    std::size_t ml = 0;
};

// Reach of the diagonal scan from the current positions.
inline constexpr std::size_t kDiagonalReach = 8191;

// Best match of the block coder's window scans: old position and length (0: none).
struct WindowMatch {
    std::size_t position = 0;
    std::size_t length = 0;
};

struct ScanKernels {
    // Diagonal scan from (so, sn), staying below op + kDiagonalReach in the old file and
    // np + kDiagonalReach in the new file. The first stretch accepted is returned: one of
    // at least 8 bytes, one of at least 1 byte at j = op, or, when `alternating`, one of
    // at least 2 bytes. ml = 0 when none is accepted.
    Candidate (*diagonal)(const FilePair& f, std::size_t op, std::size_t np, std::size_t so, std::size_t sn,
                          bool alternating);

    // New side scan: old fixed at op, new positions np .. np + w - 1, stopping where the
    // rest of the new file is no longer than the candidate. A strictly longer stretch
    // replaces the candidate; the first of equal ones stays.
    void (*newSide)(const FilePair& f, std::size_t op, std::size_t np, std::size_t w, Candidate& best);

    // Old side scan: new fixed at np, old positions op .. op + w - 1, likewise.
    void (*oldSide)(const FilePair& f, std::size_t op, std::size_t np, std::size_t w, Candidate& best);

    // Window scan of the block coder: old positions begin .. end - 1 against new[i ..],
    // each compared for at most min(blockEnd - i, oldSize - p) bytes. A strictly longer
    // match replaces `best`.
    void (*window)(const FilePair& f, std::size_t begin, std::size_t end, std::size_t i, std::size_t blockEnd,
                   WindowMatch& best);

    // Whether the block coder first asks a WindowWordFilter if a scan can find a
    // usable match at all (the literal set scans every time).
    bool windowFilter;
};

// The kernels the programs use: AVX2 where the processor has it, else the portable ones.
const ScanKernels& FastScanKernels();
// The same kernels without AVX2 (SSE2 on x86-64, plain C++ elsewhere).
const ScanKernels& PortableScanKernels();

}  // namespace engine
