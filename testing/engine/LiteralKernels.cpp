/*
 * Reference versions of the scan kernels, comparing bytes one position at a time through
 * LiteralRunLength and stopping early only where a longer run is impossible; LiteralScanKernels
 * hands them out as one static table.
 */
#include "testing/engine/LiteralKernels.h"

#include <algorithm>

namespace engine::testing {

namespace {

std::size_t RunAt(const FilePair& f, std::size_t oldStart, std::size_t newStart, std::size_t limit) {
    return LiteralRunLength(f.oldData + oldStart, f.newData + newStart, limit);
}

Candidate Diagonal(const FilePair& f, std::size_t op, std::size_t np, std::size_t so, std::size_t sn,
                   bool alternating) {
    const std::size_t W = kDiagonalReach;
    // Steps along the diagonal from (so, sn) in both files at once, stopping at either file's end
    // or kDiagonalReach past op or np. The first position whose run is at least 8 bytes, or starts
    // at op itself, or in alternating mode is at least 2 bytes, is returned; otherwise an empty
    // Candidate.
    for (std::size_t j = so, i = sn; j < f.oldSize && j < op + W && i < f.newSize && i < np + W; ++j, ++i) {
        const std::size_t len = RunAt(f, j, i, std::min(f.oldSize - j, f.newSize - i));
        if (len >= 8 || (len > 0 && j == op) || (alternating && len >= 2)) return {j, i, len};
    }
    return {};
}

void NewSide(const FilePair& f, std::size_t op, std::size_t np, std::size_t w, Candidate& c) {
    for (std::size_t i = np; i < f.newSize && i < np + w; ++i) {
        // Once no more new bytes remain than the best length, no later start can beat it; only a
        // strictly longer run replaces c, so the earliest of equal runs is kept.
        if (f.newSize - i <= c.ml) break;
        const std::size_t len = RunAt(f, op, i, std::min(f.oldSize - op, f.newSize - i));
        if (len > c.ml) c = {op, i, len};
    }
}

void OldSide(const FilePair& f, std::size_t op, std::size_t np, std::size_t w, Candidate& c) {
    for (std::size_t j = op; j < f.oldSize && j < op + w; ++j) {
        if (f.oldSize - j <= c.ml) break;
        const std::size_t len = RunAt(f, j, np, std::min(f.oldSize - j, f.newSize - np));
        if (len > c.ml) c = {j, np, len};
    }
}

void Window(const FilePair& f, std::size_t begin, std::size_t end, std::size_t i, std::size_t blockEnd,
            WindowMatch& best) {
    for (std::size_t p = begin; p < end; ++p) {
        // Old starts past the old file's end get a limit of 0, so their length is 0 and never
        // replaces best.
        const std::size_t limit = p >= f.oldSize ? 0 : std::min(blockEnd - i, f.oldSize - p);
        const std::size_t len = RunAt(f, p, i, limit);
        if (len > best.length) best = {p, len};
    }
}

}  // namespace

std::size_t LiteralRunLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
    std::size_t k = 0;
    while (k < limit && a[k] == b[k]) ++k;
    return k;
}

const ScanKernels& LiteralScanKernels() {
    static const ScanKernels kernels{Diagonal, NewSide, OldSide, Window, false};
    return kernels;
}

}  // namespace engine::testing
