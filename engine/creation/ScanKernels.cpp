#include "engine/creation/ScanKernels.h"

#include <algorithm>

#include "engine/creation/RunLength.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define SARVELO_X86 1
#endif

namespace engine {

namespace {

// Compares 32 bytes at a time. Each set of kernels below is built once with the
// portable masks and, on x86-64, once more for AVX2, chosen at run time.
struct PortableMasks {
    // Bit x set when a[x] equals b[x], x = 0 .. 31.
    static std::uint32_t Equal(const std::uint8_t* a, const std::uint8_t* b) {
#if SARVELO_X86
        const auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
        const auto low = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(load(a), load(b))));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(load(a + 16), load(b + 16))));
        return low | high << 16;
#else
        std::uint32_t m = 0;
        for (int x = 0; x < 32; ++x) m |= static_cast<std::uint32_t>(a[x] == b[x]) << x;
        return m;
#endif
    }
    // Bit x set when p[x] is `key` and p[x + offset] is `second`, x = 0 .. 31.
    static std::uint32_t Pair(const std::uint8_t* p, std::size_t offset, std::uint8_t key, std::uint8_t second) {
#if SARVELO_X86
        const auto load = [](const std::uint8_t* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); };
        const __m128i k = _mm_set1_epi8(static_cast<char>(key));
        const __m128i s = _mm_set1_epi8(static_cast<char>(second));
        const __m128i low = _mm_and_si128(_mm_cmpeq_epi8(load(p), k), _mm_cmpeq_epi8(load(p + offset), s));
        const __m128i high =
            _mm_and_si128(_mm_cmpeq_epi8(load(p + 16), k), _mm_cmpeq_epi8(load(p + offset + 16), s));
        return static_cast<unsigned>(_mm_movemask_epi8(low)) | static_cast<unsigned>(_mm_movemask_epi8(high)) << 16;
#else
        std::uint32_t m = 0;
        for (int x = 0; x < 32; ++x) m |= static_cast<std::uint32_t>(p[x] == key && p[x + offset] == second) << x;
        return m;
#endif
    }
};

#if SARVELO_X86
struct Avx2Masks {
    __attribute__((target("avx2"))) static std::uint32_t Equal(const std::uint8_t* a, const std::uint8_t* b) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, y)));
    }
    __attribute__((target("avx2"))) static std::uint32_t Pair(const std::uint8_t* p, std::size_t offset,
                                                              std::uint8_t key, std::uint8_t second) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + offset));
        const __m256i both = _mm256_and_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(static_cast<char>(key))),
                                              _mm256_cmpeq_epi8(y, _mm256_set1_epi8(static_cast<char>(second))));
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(both));
    }
};
#endif

// Bit x set when bits x .. x + t - 1 of m are all set (t a power of two).
inline std::uint64_t RunsOf(std::uint64_t m, unsigned t) {
    for (unsigned s = 1; s < t; s <<= 1) m &= m >> s;
    return m;
}

template <class Masks>
__attribute__((always_inline)) inline Candidate Diagonal(const FilePair& f, std::size_t op, std::size_t np,
                                                         std::size_t so, std::size_t sn, bool alternating) {
    const std::size_t jEnd = std::min(f.oldSize, op + kDiagonalReach);
    const std::size_t iEnd = std::min(f.newSize, np + kDiagonalReach);
    if (so >= jEnd || sn >= iEnd) return {};
    const std::size_t n = std::min(jEnd - so, iEnd - sn);                // positions to try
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
    // positions find the first such start without a call per position. Measured on
    // unrelated data (bench/engine DiagonalScan, 8191 positions): 15.3 us with a
    // RunLength call per position, 0.46 us with SSE2 masks, 0.27 us with AVX2.
    const unsigned need = alternating ? 2 : 8;
    while (t < n) {
        if (t + 64 > avail) {
            // Fewer than 64 bytes left on the diagonal: position by position.
            for (; t < n; ++t) {
                if (RunLength(a + t, b + t, std::min<std::size_t>(need, avail - t)) == need) return found(t);
            }
            break;
        }
        const std::uint64_t equal = Masks::Equal(a + t, b + t) | std::uint64_t{Masks::Equal(a + t + 32, b + t + 32)} << 32;
        std::uint64_t starts = RunsOf(equal, need);
        if (n - t < 64) starts &= (std::uint64_t{1} << (n - t)) - 1;
        if (starts != 0) return found(t + static_cast<std::size_t>(__builtin_ctzll(starts)));
        // Starts up to 64 - need were decided within this window.
        t += 64 - need + 1;
    }
    return {};
}

// The shape shared by the side scans and the block coder's window scans: positions x
// from `begin` below `end` of `hay` (size hSize) are compared with `fixed` for at most
// min(room, hSize - x) bytes; a strictly longer match than `length` replaces it (and
// `at`). A position can only do so when its byte 0 and its byte `length` both match;
// a pair mask finds such positions 32 at a time, so that random data stops at about
// one position in 65536 once a match of one byte is known. Positions are dropped once
// the end of `hay` leaves no room for a longer match. Measured (bench/engine, the
// literal loop / SSE2 / AVX2): both side scans of an attempt on unrelated random data
// 16.4 / 0.40 / 0.26 us, on unrelated text 18.7 / 1.17 / 1.07 us; the slow mode's
// three windows of 131070 positions 233 / 5.5 / 4.3 us.
template <class Masks>
__attribute__((always_inline)) inline bool Longest(const std::uint8_t* hay, std::size_t hSize,
                                                   const std::uint8_t* fixed, std::size_t room, std::size_t begin,
                                                   std::size_t end, std::size_t& length, std::size_t& at) {
    bool improved = false;
    end = std::min(end, hSize);
    std::size_t x = begin;
    while (length < room && length < hSize) {
        const std::size_t stop = std::min(end, hSize - length);
        const std::uint8_t key = fixed[0];
        const std::uint8_t second = fixed[length];
        bool hit = false;
        // The pair mask reads hay[x + length + 31], which must lie inside hay.
        while (x + 32 <= stop && x + length + 32 <= hSize) {
            const std::uint32_t m = Masks::Pair(hay + x, length, key, second);
            if (m != 0) {
                x += static_cast<std::size_t>(__builtin_ctz(m));
                hit = true;
                break;
            }
            x += 32;
        }
        if (!hit) {
            while (x < stop && !(hay[x] == key && hay[x + length] == second)) ++x;
            if (x >= stop) break;
        }
        const std::size_t len = RunLength(fixed, hay + x, std::min(room, hSize - x));
        if (len > length) {
            length = len;
            at = x;
            improved = true;
        }
        ++x;
    }
    return improved;
}

template <class Masks>
__attribute__((always_inline)) inline void NewSide(const FilePair& f, std::size_t op, std::size_t np, std::size_t w,
                                                   Candidate& best) {
    if (op >= f.oldSize) return;
    std::size_t at = 0;
    if (Longest<Masks>(f.newData, f.newSize, f.oldData + op, f.oldSize - op, np, np + w, best.ml, at)) {
        best.mo = op;
        best.mn = at;
    }
}

template <class Masks>
__attribute__((always_inline)) inline void OldSide(const FilePair& f, std::size_t op, std::size_t np, std::size_t w,
                                                   Candidate& best) {
    if (np >= f.newSize) return;
    std::size_t at = 0;
    if (Longest<Masks>(f.oldData, f.oldSize, f.newData + np, f.newSize - np, op, op + w, best.ml, at)) {
        best.mo = at;
        best.mn = np;
    }
}

template <class Masks>
__attribute__((always_inline)) inline void Window(const FilePair& f, std::size_t begin, std::size_t end,
                                                  std::size_t i, std::size_t blockEnd, WindowMatch& best) {
    if (i >= blockEnd) return;
    Longest<Masks>(f.oldData, f.oldSize, f.newData + i, blockEnd - i, begin, end, best.length, best.position);
}

// The kernels, once per instruction set.
#define SARVELO_KERNELS(Suffix, Masks, Target)                                                                   \
    Target Candidate Diagonal##Suffix(const FilePair& f, std::size_t op, std::size_t np, std::size_t so,          \
                                      std::size_t sn, bool alternating) {                                        \
        return Diagonal<Masks>(f, op, np, so, sn, alternating);                                                  \
    }                                                                                                            \
    Target void NewSide##Suffix(const FilePair& f, std::size_t op, std::size_t np, std::size_t w, Candidate& c) { \
        NewSide<Masks>(f, op, np, w, c);                                                                         \
    }                                                                                                            \
    Target void OldSide##Suffix(const FilePair& f, std::size_t op, std::size_t np, std::size_t w, Candidate& c) { \
        OldSide<Masks>(f, op, np, w, c);                                                                         \
    }                                                                                                            \
    Target void Window##Suffix(const FilePair& f, std::size_t begin, std::size_t end, std::size_t i,              \
                               std::size_t blockEnd, WindowMatch& best) {                                        \
        Window<Masks>(f, begin, end, i, blockEnd, best);                                                         \
    }

SARVELO_KERNELS(Portable, PortableMasks, )
#if SARVELO_X86
SARVELO_KERNELS(Avx2, Avx2Masks, __attribute__((target("avx2"))))
#endif

#undef SARVELO_KERNELS

}  // namespace

const ScanKernels& PortableScanKernels() {
    static const ScanKernels kernels{DiagonalPortable, NewSidePortable, OldSidePortable, WindowPortable, true};
    return kernels;
}

const ScanKernels& FastScanKernels() {
#if SARVELO_X86
    static const ScanKernels avx2{DiagonalAvx2, NewSideAvx2, OldSideAvx2, WindowAvx2, true};
    if (__builtin_cpu_supports("avx2")) return avx2;
#endif
    return PortableScanKernels();
}

}  // namespace engine
