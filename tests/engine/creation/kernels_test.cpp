// The fast scan kernels against the literal loops, over random and adversarial inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "testing/engine/LiteralKernels.h"
#include "engine/creation/RunLength.h"
#include "engine/creation/ScanKernels.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::LiteralRunLength;
using testing::LiteralScanKernels;

// Bytes drawn from `alphabet` symbols: with 1 or 2 symbols almost everything matches
// something, the worst case for skipping; with 256 almost nothing does.
Bytes Draw(std::mt19937_64& random, std::size_t size, unsigned alphabet) {
    Bytes b(size);
    for (auto& x : b) x = static_cast<std::uint8_t>(random() % alphabet);
    return b;
}

// A new file that follows the old one with a few changes, so that long equal stretches,
// short ones and unrelated stretches all occur along the diagonals.
Bytes Follow(std::mt19937_64& random, const Bytes& old, std::size_t size, unsigned alphabet) {
    Bytes b = Draw(random, size, alphabet);
    const std::size_t shift = old.empty() ? 0 : random() % 3;
    for (std::size_t k = 0; k + shift < old.size() && k < size; ++k) {
        if (random() % 16 != 0) b[k] = old[k + shift];
    }
    return b;
}

std::size_t Pick(std::mt19937_64& random, std::size_t below) { return below == 0 ? 0 : random() % below; }

const unsigned kAlphabets[] = {1, 2, 4, 256};

// Both builds of the fast kernels: with AVX2 where this processor has it, and without.
struct KernelSet {
    const char* name;
    const ScanKernels& kernels;
};
const KernelSet kFastSets[] = {{"fast", FastScanKernels()}, {"portable", PortableScanKernels()}};
const std::size_t kSizes[] = {0, 1, 7, 8, 9, 63, 64, 65, 130, 1000, 9000, 17000};

TEST(RunLength, MatchesTheByteLoopAtEveryDifferenceAndLimit) {
    std::mt19937_64 random(11);
    for (std::size_t limit = 0; limit <= 200; ++limit) {
        for (std::size_t diff = 0; diff <= limit + 1; diff += 1 + limit / 16) {
            // Exactly `limit` bytes on the heap, so that a read past the limit is caught
            // by the address sanitizer build.
            Bytes a = Draw(random, limit, 256);
            Bytes b = a;
            if (diff < limit) b[diff] ^= static_cast<std::uint8_t>(1 + random() % 255);
            for (std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
                if (offset > limit) continue;
                const std::size_t n = limit - offset;
                ASSERT_EQ(RunLength(a.data() + offset, b.data() + offset, n),
                          LiteralRunLength(a.data() + offset, b.data() + offset, n))
                    << "limit " << limit << " diff " << diff << " offset " << offset;
            }
        }
    }
}

void CompareDiagonal(const ScanKernels& fast) {
    std::mt19937_64 random(21);
    const ScanKernels& literal = LiteralScanKernels();
    for (unsigned alphabet : kAlphabets) {
        for (std::size_t oldSize : kSizes) {
            for (int trial = 0; trial < 12; ++trial) {
                const Bytes old = Draw(random, oldSize, alphabet);
                const Bytes neu = Follow(random, old, Pick(random, oldSize + 40) + (trial % 2 ? 0 : oldSize), alphabet);
                const FilePair f{old.data(), old.size(), neu.data(), neu.size()};
                const std::size_t op = Pick(random, old.size() + 2);
                const std::size_t np = Pick(random, neu.size() + 2);
                // Later attempts start further along the diagonal, up to past its reach.
                const std::size_t d = trial % 3 == 0 ? 0 : Pick(random, kDiagonalReach + 200);
                for (bool alternating : {false, true}) {
                    const Candidate a = fast.diagonal(f, op, np, op + d, np + d, alternating);
                    const Candidate b = literal.diagonal(f, op, np, op + d, np + d, alternating);
                    ASSERT_TRUE(a.mo == b.mo && a.mn == b.mn && a.ml == b.ml)
                        << "alphabet " << alphabet << " sizes " << old.size() << "/" << neu.size() << " op " << op
                        << " np " << np << " d " << d << " alternating " << alternating << ": fast (" << a.mo << ","
                        << a.mn << "," << a.ml << ") literal (" << b.mo << "," << b.mn << "," << b.ml << ")";
                }
            }
        }
    }
}

TEST(ScanKernels, DiagonalScanMatchesTheLiteralLoop) {
    for (const KernelSet& set : kFastSets) {
        SCOPED_TRACE(set.name);
        CompareDiagonal(set.kernels);
    }
}

TEST(ScanKernels, DiagonalScanFindsRunsPlantedAtWindowEdges) {
    // Unequal bytes everywhere except one planted run, at every start and length around
    // the 64-byte blocks the fast scan works in, and around the end of the files.
    const std::size_t size = 300;
    Bytes old(size, 0x11);
    for (std::size_t length = 1; length <= 10; ++length) {
        for (std::size_t start = 0; start < size; ++start) {
            Bytes neu(size, 0x22);
            for (std::size_t k = start; k < std::min(size, start + length); ++k) neu[k] = old[k];
            const FilePair f{old.data(), old.size(), neu.data(), neu.size()};
            for (std::size_t so : {std::size_t{0}, std::size_t{1}, std::size_t{5}}) {
                for (bool alternating : {false, true}) {
                    const Candidate b = LiteralScanKernels().diagonal(f, 0, 0, so, so, alternating);
                    for (const KernelSet& set : kFastSets) {
                        const Candidate a = set.kernels.diagonal(f, 0, 0, so, so, alternating);
                        ASSERT_TRUE(a.mo == b.mo && a.mn == b.mn && a.ml == b.ml)
                            << set.name << ": run " << length << " at " << start << " so " << so << " alternating "
                            << alternating;
                    }
                }
            }
        }
    }
}

void CompareSides(const ScanKernels& fast) {
    std::mt19937_64 random(31);
    const ScanKernels& literal = LiteralScanKernels();
    for (unsigned alphabet : kAlphabets) {
        for (std::size_t oldSize : kSizes) {
            for (int trial = 0; trial < 12; ++trial) {
                const Bytes old = Draw(random, oldSize, alphabet);
                const Bytes neu = Follow(random, old, Pick(random, 2 * oldSize + 10), alphabet);
                const FilePair f{old.data(), old.size(), neu.data(), neu.size()};
                const std::size_t op = Pick(random, old.size() + 1);
                const std::size_t np = Pick(random, neu.size() + 1);
                const std::size_t w = std::vector<std::size_t>{1, 2, 2047, 4095}[trial % 4];
                // The side scans start from whatever the diagonal scan left: nothing, or
                // a stretch of some length.
                Candidate start;
                if (trial % 3 != 0) start = {op, np, Pick(random, 20)};
                for (bool oldSide : {false, true}) {
                    Candidate a = start;
                    Candidate b = start;
                    (oldSide ? fast.oldSide : fast.newSide)(f, op, np, w, a);
                    (oldSide ? literal.oldSide : literal.newSide)(f, op, np, w, b);
                    ASSERT_TRUE(a.mo == b.mo && a.mn == b.mn && a.ml == b.ml)
                        << (oldSide ? "old" : "new") << " side, alphabet " << alphabet << " sizes " << old.size()
                        << "/" << neu.size() << " op " << op << " np " << np << " w " << w << " start ml "
                        << start.ml;
                }
            }
        }
    }
}

TEST(ScanKernels, SideScansMatchTheLiteralLoops) {
    for (const KernelSet& set : kFastSets) {
        SCOPED_TRACE(set.name);
        CompareSides(set.kernels);
    }
}

void CompareWindows(const ScanKernels& fast) {
    std::mt19937_64 random(41);
    const ScanKernels& literal = LiteralScanKernels();
    for (unsigned alphabet : kAlphabets) {
        for (std::size_t oldSize : kSizes) {
            for (int trial = 0; trial < 12; ++trial) {
                const Bytes old = Draw(random, oldSize, alphabet);
                const Bytes neu = Follow(random, old, Pick(random, oldSize + 100) + 4, alphabet);
                const FilePair f{old.data(), old.size(), neu.data(), neu.size()};
                const std::size_t i = Pick(random, neu.size());
                const std::size_t blockEnd = i + 1 + Pick(random, neu.size() - i);
                const std::size_t begin = Pick(random, old.size() + 2);
                // Ranges may reach one past the old file's end, as the middle one does.
                const std::size_t end = begin + Pick(random, old.size() + 3 - begin);
                WindowMatch start;
                if (trial % 2 == 0) start = {Pick(random, old.size() + 1), Pick(random, 8)};
                WindowMatch a = start;
                WindowMatch b = start;
                fast.window(f, begin, end, i, blockEnd, a);
                literal.window(f, begin, end, i, blockEnd, b);
                ASSERT_TRUE(a.position == b.position && a.length == b.length)
                    << "alphabet " << alphabet << " old " << old.size() << " range " << begin << ".." << end << " i "
                    << i << " block end " << blockEnd;
            }
        }
    }
}

TEST(ScanKernels, WindowScanMatchesTheLiteralLoop) {
    for (const KernelSet& set : kFastSets) {
        SCOPED_TRACE(set.name);
        CompareWindows(set.kernels);
    }
}

}  // namespace
}  // namespace engine
