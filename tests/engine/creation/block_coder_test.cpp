// The block coder's slow mode: copies from the old file inside literal blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/engine/creation/EngineRun.h"
#include "tests/engine/creation/StreamListing.h"
#include "engine/creation/FingerprintIndex.h"
#include "engine/creation/WindowWordFilter.h"

namespace engine {
namespace {

using testing::Bytes;
using testing::ListStream;
using testing::Range;
using testing::RunPass;

// old[0 .. at) + inserted + old[at ..)
Bytes InsertInto(const Bytes& old, std::size_t at, const Bytes& inserted) {
    Bytes b(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(at));
    b.insert(b.end(), inserted.begin(), inserted.end());
    b.insert(b.end(), old.begin() + static_cast<std::ptrdiff_t>(at), old.end());
    return b;
}

Bytes Piece(const Bytes& b, std::size_t from, std::size_t size) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + size));
}

TEST(BlockCoder, CopiesAMovedRunInsideAnInsertBlock) {
    // new = old[0..100) + 30 new bytes + old[200..250) + old[100..300)
    const Bytes old = Range(300, 0, 199, 1);
    Bytes inserted = Range(30, 200, 255, 2);
    const Bytes moved = Piece(old, 200, 50);
    inserted.insert(inserted.end(), moved.begin(), moved.end());
    const Bytes neu = InsertInto(old, 100, inserted);

    const Bytes slow = RunPass(old, neu, StreamForm::Typed, true);
    EXPECT_EQ(ListStream(slow), "C100 I30 IF50@200 C200");
    // The InsertFrom ends the block (end flag) and an ordinary Copy follows: bit 2 is
    // set either way; forward offset 100 from old position 100.
    const std::size_t at = testing::StreamStart(slow) + 2 + 1 + 30;
    EXPECT_EQ(Bytes(slow.begin() + static_cast<std::ptrdiff_t>(at), slow.begin() + static_cast<std::ptrdiff_t>(at) + 3),
              (Bytes{0x44, 0x32, 0x19}));

    EXPECT_EQ(ListStream(RunPass(old, neu, StreamForm::Typed, false)), "C100 I80 C200");
    // The alternating form never copies inside blocks.
    EXPECT_EQ(ListStream(RunPass(old, neu, StreamForm::Alternating, true)),
              ListStream(RunPass(old, neu, StreamForm::Alternating, false)));
}

TEST(BlockCoder, ShortBlocksAndTheStreamStartStayPlain) {
    const Bytes old = Range(300, 0, 199, 3);
    // A 3-byte block, although its bytes are in the old file.
    EXPECT_EQ(ListStream(RunPass(old, InsertInto(old, 100, Piece(old, 250, 3)), StreamForm::Typed, true)),
              "C100 I3 C200");
    // At old position 0 the block is the stream's first command, which must be ordinary.
    EXPECT_EQ(ListStream(RunPass(old, InsertInto(old, 0, Piece(old, 250, 40)), StreamForm::Typed, true)), "I40 C300");
}

TEST(BlockCoder, CopiesThatCostMoreThanThePlainBlockAreAbandoned) {
    // A block of 10 new bytes and 5 bytes from near the old file's end, inserted near
    // its start: the copy's forward offset of over 4 million takes 4 bytes, and the
    // copy with the Insert before it would cost 17 bytes against 16 for the plain
    // block. Taken from near the insertion point, the copy is cheaper and stays.
    const std::size_t size = 4'500'000;
    const Bytes old = Range(size, 0, 199, 4);
    const Bytes fresh = Range(10, 200, 255, 5);
    Bytes far = fresh;
    const Bytes tail = Piece(old, size - 100, 5);
    far.insert(far.end(), tail.begin(), tail.end());
    EXPECT_EQ(ListStream(RunPass(old, InsertInto(old, 1000, far), StreamForm::Typed, true)),
              "C1000 I15 C" + std::to_string(size - 1000));

    Bytes near = fresh;
    const Bytes close = Piece(old, 1500, 5);
    near.insert(near.end(), close.begin(), close.end());
    EXPECT_EQ(ListStream(RunPass(old, InsertInto(old, 1000, near), StreamForm::Typed, true)),
              "C1000 I10 IF5@1500 C" + std::to_string(size - 1000));
}

TEST(BlockCoder, HitRunAndWindowThresholds) {
    // An Insert block at old position 6000 of a 12000-byte file: 10 fresh bytes, a
    // piece of the old file, 10 fresh bytes. A piece of n bytes gives n - 3 hits in a
    // row, then a miss. Each pair of rows sits on one side and the other of a
    // threshold, so moving any of them by one changes a listing.
    const Bytes old = Range(12000, 0, 199, 12);
    struct Case {
        const char* edge;
        std::size_t from;    // where the piece lies in the old file
        std::size_t length;  // its length
        const char* listing;
    };
    const Case cases[] = {
        // A run needs 4 hits before a miss.
        {"3 hits, then a miss: too short", 6100, 6, "C6000 I26 C6000"},
        {"4 hits, then a miss: copied", 6100, 7, "C6000 I10 IF7@6100 I10 C6000"},
        // Up to 16 hits the window is narrow: 3000 bytes away is out of reach.
        {"16 hits: narrow window", 3000, 19, "C6000 I39 C6000"},
        {"17 hits: wide window", 3000, 20, "C6000 I10 IF20@3000 I10 C6000"},
        // The narrow window reaches 2047 bytes either way of the old position.
        {"narrow, 2047 after", 6000 + 2047, 8, "C6000 I10 IF8@8047 I10 C6000"},
        {"narrow, 2048 after", 6000 + 2048, 8, "C6000 I28 C6000"},
        // Before the old position the piece has just 4 hits, so that no later start
        // inside it comes within reach.
        {"narrow, 2047 before", 6000 - 2047, 7, "C6000 I10 IF7@3953 I10 C6000"},
        {"narrow, 2048 before", 6000 - 2048, 7, "C6000 I27 C6000"},
    };
    for (const Case& t : cases) {
        Bytes block = Range(10, 200, 255, 13);
        const Bytes piece = Piece(old, t.from, t.length);
        const Bytes after = Range(10, 200, 255, 14);
        block.insert(block.end(), piece.begin(), piece.end());
        block.insert(block.end(), after.begin(), after.end());
        EXPECT_EQ(ListStream(RunPass(old, InsertInto(old, 6000, block), StreamForm::Typed, true)), t.listing) << t.edge;
    }
}

TEST(BlockCoder, AFalsePositiveHitProducesNoCopy) {
    // The block's two words are not in the old file, but each shares its table A bits
    // with one old word and its table B bits with another, so both hit.
    const Bytes block = {0xF1, 0xF2, 0xF3, 0xF4, 0xF5};
    const std::uint32_t words[] = {WordAt(block.data()), WordAt(block.data() + 1)};
    Bytes old = Range(100, 0, 99, 6);
    old.push_back(50);  // differs from the block's first byte, so the first Copy ends at 100
    for (std::uint32_t w : words) {
        for (std::uint32_t variant : {w ^ 0x000FF000u, w ^ 0x00000F00u}) {
            for (int k = 0; k < 4; ++k) old.push_back(static_cast<std::uint8_t>(variant >> (8 * k)));
            old.push_back(50);
        }
    }
    const Bytes more = Range(100, 0, 99, 7);
    old.insert(old.end(), more.begin(), more.end());
    FingerprintIndex index;
    BuildFingerprintIndex(index, old.data(), old.size());
    for (std::uint32_t w : words) {
        ASSERT_TRUE(IsFingerprintHit(index, w));
        const std::uint8_t bytes[4] = {std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(w >> 16), std::uint8_t(w >> 24)};
        ASSERT_EQ(std::search(old.begin(), old.end(), bytes, bytes + 4), old.end());
    }
    const std::size_t rest = old.size() - 100;
    ASSERT_NE(old[100], block[0]);
    EXPECT_EQ(ListStream(RunPass(old, InsertInto(old, 100, block), StreamForm::Typed, true)),
              "C100 I5 C" + std::to_string(rest));
}

TEST(WindowWordFilter, NeverMissesAWordOfTheWindows) {
    // The old positions the block coder scans for (c, u), word by word.
    const std::size_t size = 300000;
    const Bytes old = Range(size, 0, 255, 10);
    auto inWindows = [&](std::uint32_t word, std::size_t c, std::size_t u) {
        auto scan = [&](std::size_t from, std::size_t to) {
            for (std::size_t p = from; p < to && p + 4 <= size; ++p) {
                if (WordAt(old.data() + p) == word) return true;
            }
            return false;
        };
        const std::size_t nearBegin = c > u ? c - u : 0;
        return scan(0, std::min(u + 1, nearBegin)) || scan(nearBegin, std::min(size, c + u) + 1) ||
               scan(std::max(c + u, size > u ? size - u : 0), size);
    };
    WindowWordFilter filter(old.data(), old.size());
    std::mt19937 random(11);
    std::size_t c = 0;
    int noes = 0;
    for (int k = 0; k < 4000; ++k) {
        // Mostly small steps forward, as between literal blocks; sometimes a jump.
        c = k % 100 == 99 ? random() % size : std::min(size, c + random() % 200);
        const std::size_t u = random() % 3 == 0 ? 32767 : 2047;
        // Words from near c (often inside a window), from anywhere, and random ones.
        // Words of random data occur about once, so a word taken at a window's edge
        // tests that edge.
        const std::size_t edges[] = {c - u - 1, c - u, c + u, c + u + 1, u, u + 1, size - u - 1, size - u, size - 4};
        std::uint32_t word;
        switch (k % 4) {
            case 0: word = WordAt(old.data() + std::min(size - 4, (c > 3000 ? c - 3000 : 0) + random() % 6000)); break;
            case 1: word = WordAt(old.data() + random() % (size - 4)); break;
            case 2: word = WordAt(old.data() + std::min(size - 4, edges[random() % 9] % size)); break;
            default: word = static_cast<std::uint32_t>(random()); break;
        }
        const bool may = filter.MayOccur(word, c, u);
        if (inWindows(word, c, u)) {
            ASSERT_TRUE(may) << "c " << c << " u " << u << " step " << k;
        }
        noes += !may;
    }
    EXPECT_GT(noes, 1000);  // it does rule words out
}

TEST(FingerprintIndex, EveryOldWordHitsAndTheBitLayoutIsFixed) {
    EXPECT_EQ(FingerprintIndex::IndexA(0xABCDE123u), 0xABC123u);
    EXPECT_EQ(FingerprintIndex::IndexB(0xABCDE123u), 0xABDE23u);

    const Bytes old = Range(5000, 0, 255, 8);
    FingerprintIndex index;
    BuildFingerprintIndex(index, old.data(), old.size());
    for (std::size_t p = 0; p + 4 <= old.size(); ++p) ASSERT_TRUE(IsFingerprintHit(index, WordAt(old.data() + p)));
    // Bit n is bit (n AND 7) of byte n >> 3.
    const std::uint32_t a = FingerprintIndex::IndexA(WordAt(old.data()));
    EXPECT_TRUE((index.TableA()[a >> 3] >> (a & 7)) & 1);
    std::size_t misses = 0;
    std::mt19937 random(9);
    for (int k = 0; k < 1000; ++k) misses += !IsFingerprintHit(index, static_cast<std::uint32_t>(random()));
    EXPECT_GT(misses, 990u);  // 5000 words set about 0.03% of each table

    // Fewer than 4 bytes: no word, both tables empty.
    FingerprintIndex empty;
    BuildFingerprintIndex(empty, old.data(), 3);
    EXPECT_EQ(std::count(empty.TableA(), empty.TableA() + FingerprintIndex::kTableBytes, 0),
              static_cast<std::ptrdiff_t>(FingerprintIndex::kTableBytes));
    EXPECT_FALSE(IsFingerprintHit(empty, WordAt(old.data())));
}

}  // namespace
}  // namespace engine
