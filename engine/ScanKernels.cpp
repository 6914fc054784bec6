#include "engine/ScanKernels.h"

#include <algorithm>
#include <cstring>

#include "engine/RunLength.h"

namespace engine {

namespace {

// Skips to the next position at or after `from`, below `end`, whose byte is `key`;
// returns `end` when there is none. The library's memchr scans 32 bytes per step.
std::size_t NextByte(const std::uint8_t* data, std::size_t from, std::size_t end, std::uint8_t key) {
    if (from >= end) return end;
    const void* hit = std::memchr(data + from, key, end - from);
    return hit == nullptr ? end : static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data);
}

// Bit x set when bits x .. x + t - 1 of m are all set (t a power of two).
std::uint64_t RunsOf(std::uint64_t m, unsigned t) {
    for (unsigned s = 1; s < t; s <<= 1) m &= m >> s;
    return m;
}

Candidate FastDiagonal(const FilePair& f, std::size_t op, std::size_t np, std::size_t so, std::size_t sn,
                       bool alternating) {
    const std::size_t jEnd = std::min(f.oldSize, op + kDiagonalReach);
    const std::size_t iEnd = std::min(f.newSize, np + kDiagonalReach);
    if (so >= jEnd || sn >= iEnd) return {};
    const std::size_t n = std::min(jEnd - so, iEnd - sn);      // positions to try
    const std::size_t avail = std::min(f.oldSize - so, f.newSize - sn);  // bytes along the diagonal
    const std::uint8_t* a = f.oldData + so;
    const std::uint8_t* b = f.newData + sn;
    auto found = [&](std::size_t t) { return Candidate{so + t, sn + t, RunLength(a + t, b + t, avail - t)}; };

    std::size_t t = 0;
    if (so == op) {
        // At the current old position one shared byte is enough.
        if (a[0] == b[0]) return found(0);
        t = 1;
    }
    // Elsewhere a stretch needs `need` equal bytes in a row. Equal-byte masks of 64
    // positions find the first such start without a call per position: on unrelated
    // data this makes an attempt about 9 times faster than a RunLength call at every
    // position (bench/engine: DiagonalScan).
    const unsigned need = alternating ? 2 : 8;
    while (t < n) {
        if (t + 64 > avail) {
            // Fewer than 64 bytes left on the diagonal: position by position.
            for (; t < n; ++t) {
                if (RunLength(a + t, b + t, std::min<std::size_t>(need, avail - t)) == need) return found(t);
            }
            break;
        }
        std::uint64_t starts = RunsOf(EqualMask64(a + t, b + t), need);
        if (n - t < 64) starts &= (std::uint64_t{1} << (n - t)) - 1;
        if (starts != 0) return found(t + static_cast<std::size_t>(__builtin_ctzll(starts)));
        // Starts up to 64 - need were decided within this window.
        t += 64 - need + 1;
    }
    return {};
}

// A position can only replace a candidate of length ml when its first byte and its
// byte at ml both match; memchr finds the first, one load checks the other. Positions
// are dropped once the files' ends leave no room for a longer stretch.
void FastNewSide(const FilePair& f, std::size_t op, std::size_t np, std::size_t w, Candidate& best) {
    if (op >= f.oldSize) return;
    const std::size_t room = f.oldSize - op;  // no stretch at op is longer
    const std::uint8_t* a = f.oldData + op;
    const std::size_t end = std::min(f.newSize, np + w);
    for (std::size_t i = np;; ++i) {
        if (best.ml >= room || best.ml >= f.newSize) return;
        i = NextByte(f.newData, i, std::min(end, f.newSize - best.ml), a[0]);
        if (i >= std::min(end, f.newSize - best.ml)) return;
        if (best.ml == 0 || f.newData[i + best.ml] == a[best.ml]) {
            const std::size_t len = RunLength(a, f.newData + i, std::min(room, f.newSize - i));
            if (len > best.ml) best = {op, i, len};
        }
    }
}

void FastOldSide(const FilePair& f, std::size_t op, std::size_t np, std::size_t w, Candidate& best) {
    if (np >= f.newSize) return;
    const std::size_t room = f.newSize - np;
    const std::uint8_t* b = f.newData + np;
    const std::size_t end = std::min(f.oldSize, op + w);
    for (std::size_t j = op;; ++j) {
        if (best.ml >= room || best.ml >= f.oldSize) return;
        j = NextByte(f.oldData, j, std::min(end, f.oldSize - best.ml), b[0]);
        if (j >= std::min(end, f.oldSize - best.ml)) return;
        if (best.ml == 0 || f.oldData[j + best.ml] == b[best.ml]) {
            const std::size_t len = RunLength(f.oldData + j, b, std::min(f.oldSize - j, room));
            if (len > best.ml) best = {j, np, len};
        }
    }
}

void FastWindow(const FilePair& f, std::size_t begin, std::size_t end, std::size_t i, std::size_t blockEnd,
                WindowMatch& best) {
    if (i >= blockEnd) return;
    const std::size_t room = blockEnd - i;
    const std::uint8_t* b = f.newData + i;
    end = std::min(end, f.oldSize);
    for (std::size_t p = begin;; ++p) {
        // Once the match fills the rest of the block nothing later can be longer.
        if (best.length >= room || best.length >= f.oldSize) return;
        const std::size_t stop = std::min(end, f.oldSize - best.length);
        p = NextByte(f.oldData, p, stop, b[0]);
        if (p >= stop) return;
        if (best.length == 0 || f.oldData[p + best.length] == b[best.length]) {
            const std::size_t len = RunLength(f.oldData + p, b, std::min(room, f.oldSize - p));
            if (len > best.length) best = {p, len};
        }
    }
}

}  // namespace

const ScanKernels& FastScanKernels() {
    static const ScanKernels kernels{FastDiagonal, FastNewSide, FastOldSide, FastWindow, true};
    return kernels;
}

}  // namespace engine
