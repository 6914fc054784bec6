/*
 * Checks the command decoder one command at a time. Each case sets up a CommandReader's state
 * (stream form, first-command flag, last ordinary type, old position), hands it an exact-size copy
 * of some bytes, and compares what ReadCommand returns and leaves in the reader with expected
 * values. Accepted cases must consume every byte given. Refused cases must return kBadCommand with
 * a named error. The last test shows that the meaning of the same first byte depends on the last
 * ordinary type.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/format/CommandReader.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One command decoded from a reader in the given state.
struct Decoded {
    // ReadCommand's result: a command type, or kBadCommand when the command is refused.
    int type;
    CommandReader reader;
};

// Builds the state a decode starts from. patchSize is the buffer's length, so the reader's end is
// the end of the given bytes, and readPosition afterwards counts the bytes the command took.
Decoded DecodeOne(StreamForm form, std::int32_t lastOrdinary, std::uint32_t oldPosition, std::uint32_t oldSize,
                  const Bytes& bytes, bool first = false) {
    CommandReader r;
    r.form = form;
    r.firstCommand = first;
    r.lastOrdinaryType = lastOrdinary;
    r.oldPosition = oldPosition;
    r.oldSize = oldSize;
    r.patchSize = bytes.size();
    // Exact-size copy, so a read past the end shows under the address sanitizer.
    std::vector<std::uint8_t> exact(bytes);
    // ReadCommand updates r in place, so the returned copy carries length, readPosition,
    // sourceOffset, lastOrdinaryType and error as the decode left them.
    const int type = ReadCommand(r, exact.data());
    return {type, r};
}

TEST(ReadCommand, DecodesTheDocumentedLayouts) {
    const auto T = StreamForm::Typed;
    const auto A = StreamForm::Alternating;
    struct Case {
        const char* what;
        StreamForm form;
        bool first;
        // The last ordinary type before this command; -1 in the cases that have none.
        std::int32_t last;
        std::uint32_t oldPosition;
        Bytes bytes;
        int type;
        std::uint32_t length;
        std::uint32_t source;  // only checked for extended commands
        // Expected lastOrdinaryType after the decode. Extended commands here either keep the
        // earlier type or leave 255, depending on the case.
        std::int32_t lastAfter;
    } cases[] = {
        {"typed Copy 300", T, false, -1, 0, {0x2C, 0x09}, Copy, 300, 0, Copy},
        {"typed Insert 5", T, false, -1, 0, {0x45}, Insert, 5, 0, Insert},
        {"typed Skip 31", T, false, Copy, 0, {0x9F}, Skip, 31, 0, Skip},
        {"typed Replace 32", T, false, Insert, 0, {0xE0, 0x01}, Replace, 32, 0, Replace},
        {"typed tail", T, false, Copy, 0, {0x40}, Insert, 0, 0, Insert},
        {"InsertFrom backward, extended follows", T, false, Insert, 140, {0x48, 0x14, 0x05}, InsertFrom, 10, 100, Insert},
        {"InsertFrom backward, ordinary follows", T, false, Insert, 140, {0x4C, 0x14, 0x05}, InsertFrom, 10, 100, 255},
        {"ReplaceFrom forward 890", T, false, Insert, 10, {0x61, 0xBD, 0x03, 0x00}, ReplaceFrom, 1, 900, Insert},
        {"extended absolute", T, false, Skip, 7, {0x90 | 0x10, 0x02, 0x02}, InsertFrom, 4, 4, Skip},
        {"extended tail ignores its source", T, false, Copy, 0, {0x38, 0x64, 0x00}, ReplaceFrom, 0, 0, Copy},
        {"extended from end, whole old file back", T, false, Copy, 0, {0x18 | 0x21, 0x32, 0x00}, ReplaceFrom, 1, 0, Copy},
        {"alternating first Replace 100", A, true, -1, 0, {0xE4, 0x01}, Replace, 100, 0, Replace},
        {"alternating first Copy 5", A, true, -1, 0, {0x05}, Copy, 5, 0, Copy},
        {"alternating Copy 200 after Replace", A, false, Replace, 0, {0xC8, 0x01}, Copy, 200, 0, Copy},
        {"alternating Replace after Copy", A, false, Copy, 0, {0x7F}, Replace, 127, 0, Replace},
        {"alternating tail", A, false, Replace, 0, {0x00}, Copy, 0, 0, Copy},
        {"largest length", T, false, -1, 0, {0x3F, 0xFF, 0xFF, 0xFF, 0x3F}, Copy, 0xFFFFFFFF, 0, Copy},
        {"empty groups past bit 31", T, false, -1, 0, {0x21, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, Copy, 1, 0, Copy},
    };
    for (const Case& c : cases) {
        // The old file size is 100 for every case; the from-end source offsets are measured
        // against it.
        const Decoded d = DecodeOne(c.form, c.last, c.oldPosition, 100, c.bytes, c.first);
        EXPECT_EQ(d.type, c.type) << c.what;
        EXPECT_EQ(d.reader.length, c.length) << c.what;
        // A readPosition equal to the byte count shows the decoder took every byte of the case and
        // stopped there.
        EXPECT_EQ(d.reader.readPosition, c.bytes.size()) << c.what;
        EXPECT_EQ(d.reader.lastOrdinaryType, c.lastAfter) << c.what;
        // Every decode clears the flag, including the alternating cases that start with it set.
        EXPECT_FALSE(d.reader.firstCommand) << c.what;
        // Only extended commands set a source offset; the check treats every type value from
        // InsertFrom upward as extended.
        if (c.type >= InsertFrom) {
            EXPECT_EQ(d.reader.sourceOffset, c.source) << c.what;
        }
    }
}

TEST(ReadCommand, RefusesCommandsItCannotPlace) {
    const auto T = StreamForm::Typed;
    const auto A = StreamForm::Alternating;
    struct Case {
        const char* what;
        StreamForm form;
        std::int32_t last;
        std::uint32_t oldPosition;
        Bytes bytes;
        CommandError error;
    } cases[] = {
        {"nothing left", T, -1, 0, {}, CommandError::PastEnd},
        {"length continues past the end", T, -1, 0, {0x2C}, CommandError::PastEnd},
        {"length continues twice past the end", T, -1, 0, {0x2C, 0x89}, CommandError::PastEnd},
        {"alternating continuation past the end", A, Copy, 0, {0x80}, CommandError::PastEnd},
        {"extended without offset groups", T, Insert, 0, {0x48}, CommandError::PastEnd},
        {"extended without length groups", T, Insert, 0, {0x48, 0x14}, CommandError::PastEnd},
        {"length of 33 bits", T, -1, 0, {0x3F, 0xFF, 0xFF, 0xFF, 0x7F}, CommandError::NumberTooLarge},
        {"set bits past bit 31", T, -1, 0, {0x21, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, CommandError::NumberTooLarge},
        {"offset of 33 bits", T, Copy, 0, {0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00}, CommandError::NumberTooLarge},
        {"backward past the start", T, Copy, 10, {0x09, 0x06, 0x00}, CommandError::SourceOutside},
        {"from end, before the start", T, Copy, 0, {0x19, 0x33, 0x00}, CommandError::SourceOutside},
        {"forward past 4 GiB", T, Copy, 0xFFFFFFF0u, {0x01, 0x10, 0x00}, CommandError::SourceOutside},
    };
    for (const Case& c : cases) {
        const Decoded d = DecodeOne(c.form, c.last, c.oldPosition, 100, c.bytes);
        // Each case must be refused outright, with the error naming why: running out of bytes, a
        // number wider than 32 bits, or a source outside the old file.
        EXPECT_EQ(d.type, kBadCommand) << c.what;
        EXPECT_EQ(d.reader.error, c.error) << c.what;
    }
}

// The type bits of an ordinary command that repeat the last ordinary type make it an
// extended command; a reader takes the stream as written.
TEST(ReadCommand, RepeatedOrdinaryTypeReadsAsExtended) {
    // 0x45 after an Insert: forward InsertFrom, next-is-ordinary set, offset 4, length 3.
    const Decoded d = DecodeOne(StreamForm::Typed, Insert, 20, 100, {0x45, 0x02, 0x01});
    EXPECT_EQ(d.type, InsertFrom);
    EXPECT_EQ(d.reader.length, 3u);
    EXPECT_EQ(d.reader.sourceOffset, 24u);
    // The same 255 as in the typed "ordinary follows" case, not the Insert that came before.
    EXPECT_EQ(d.reader.lastOrdinaryType, 255);
}

}  // namespace
}  // namespace engine
