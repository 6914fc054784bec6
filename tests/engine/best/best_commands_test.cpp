// The commands --best chooses, on small files whose best stream is known: a moved
// block becomes one extended command, a deletion one Skip, a duplicate one InsertFrom
// with the shortest offset, literal bytes one Insert or Replace, and a long final
// literal the tail command.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/best/BestRun.h"
#include "tests/engine/creation/StreamListing.h"
#include "engine/creation/CommandEmitter.h"

namespace engine::best {
namespace {

using testing::Bytes;
using testing::Cat;
using testing::MakeBest;
using testing::Range;
using testing::Slice;

// Old files use bytes 0-199 and new content 200-255, so that nothing matches by chance.
const Bytes kA = Range(1000, 0, 199, 1);
const Bytes kB = Range(1000, 0, 199, 2);
const Bytes kC = Range(1000, 0, 199, 3);
const Bytes kFresh = Range(100, 200, 255, 4);

TEST(BestCommands, ListingsOfTheTypicalEdits) {
    struct Case {
        const char* what;
        Bytes old, neu;
        const char* listing;
    };
    const Case cases[] = {
        {"a block moved back: the reader skips it, and takes it from behind afterwards",
         Cat({kA, kB, kC}), Cat({kA, kC, kB}), "C1000 S1000 C1000 IF1000@1000"},
        {"a block moved to the front, with the file's end unchanged",
         Cat({kA, kB, kC}), Cat({kC, kA, kB}), "I1 IF999@2001 C2000"},
        {"a deletion", Cat({kA, kB, kC}), Cat({kA, kC}), "C1000 S1000 C1000"},
        {"an insertion", Cat({kA, kB}), Cat({kA, Slice(kFresh, 0, 5), kB}), "C1000 I5 C1000"},
        {"bytes changed in place", Cat({kA, kB}), Cat({kA, Slice(kFresh, 0, 7), Slice(kB, 7, 1000)}),
         "C1000 R7 C993"},
        {"a duplicated block", kA, Cat({kA, kA}), "C1000 IF1000@0"},
        {"a long literal at the end is the tail", kA, Cat({kA, Slice(kFresh, 0, 40)}), "C1000 T40"},
        {"a short literal at the end is an Insert", kA, Cat({kA, Slice(kFresh, 0, 20)}), "C1000 I20"},
        {"truncated: nothing after the Copy", Cat({kA, kB}), kA, "C1000"},
        {"shifted by one byte", kA, Slice(kA, 1, 1000), "S1 C999"},
        {"one byte in front", kA, Cat({Slice(kFresh, 0, 1), kA}), "I1 C1000"},
        {"old file empty", {}, Slice(kFresh, 0, 40), "T40"},
        {"new file empty", kA, {}, ""},
        {"both empty", {}, {}, ""},
        {"one byte each, different", {7}, {8}, "I1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::testing::ListStream(MakeBest(c.old, c.neu)), c.listing) << c.what;
    }
}

TEST(BestCommands, ChanceMatchesDoNotPullTheReaderAway) {
    // A 16-byte piece of C appears in the middle of B's replacement: taking it as a Copy
    // would send the reader past all of C, which the rest of the new file wants. It is
    // one extended command, and the reader moves through B only.
    const Bytes piece = Slice(kC, 500, 516);
    const Bytes neu = Cat({kA, Slice(kFresh, 0, 30), piece, Slice(kFresh, 30, 60), kC});
    EXPECT_EQ(engine::testing::ListStream(MakeBest(Cat({kA, kB, kC}), neu)), "C1000 R30 RF16@2500 R30 S924 C1000");
}

TEST(BestCommands, AChangedFieldFoundInAnotherRecordIsTakenFromThere) {
    // The 20-byte field before B changed to the value another record of the old file
    // holds, and that record goes on like B for 12 bytes: the match from there reaches
    // into B, where B's own match begins, and is taken only up to that point (4 bytes
    // instead of 21 for the field as literal bytes).
    const Bytes oldField = Range(20, 0, 199, 5);
    const Bytes newField = Range(20, 0, 199, 6);
    const Bytes old = Cat({kA, oldField, kB, newField, Slice(kB, 0, 12), kC});
    const Bytes neu = Cat({kA, newField, kB, kC});
    EXPECT_EQ(engine::testing::ListStream(MakeBest(old, neu)), "C1000 RF20@2020 C1000 S32 C1000");
}

TEST(BestCommands, ExtendedCommandsTakeTheShortestOffset) {
    // With the old position at 600 of 1000: a source 10 is shortest as absolute (10),
    // 990 as from the end (10), 590 as backward (10); the classic rule would write the
    // first two as absolute and backward values 10 and 390.
    struct Case {
        std::uint32_t source;
        OffsetChoice choice;
        std::uint8_t mode;
        std::uint32_t value;
    };
    const Case cases[] = {
        {10, OffsetChoice::Shortest, 2, 10},  {990, OffsetChoice::Shortest, 3, 10},
        {590, OffsetChoice::Shortest, 1, 10}, {610, OffsetChoice::Shortest, 0, 10},
        {990, OffsetChoice::Classic, 0, 390}, {10, OffsetChoice::Classic, 2, 10},
    };
    for (const Case& c : cases) {
        support::ZMemoryStream stream;
        CommandEmitter emitter(stream, StreamForm::Typed, 1000, c.choice);
        const EncodedCommand e = emitter.EncodeCommand(InsertFrom, 4, c.source, 600);
        // The offset value: bit 1 of the first byte, then groups from bit 1 on.
        std::uint32_t value = e.bytes[0] >> 1 & 1;
        unsigned shift = 1;
        for (std::size_t k = 1; k < e.size; ++k, shift += 7) {
            value |= (e.bytes[k] & 0x7Fu) << shift;
            if ((e.bytes[k] & 0x80) == 0) break;
        }
        EXPECT_EQ((e.bytes[0] >> 3) & 3, c.mode) << c.source;
        EXPECT_EQ(value, c.value) << c.source;
    }
}

}  // namespace
}  // namespace engine::best
