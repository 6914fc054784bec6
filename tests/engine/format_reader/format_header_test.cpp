/*
 * Checks the patch checksum and the header reader and writer. A header is the text Patch1.0, one
 * flavour byte (13 or 10) choosing the stream form, the target name, a 0 byte, then the old file's
 * size and checksum as little-endian 32-bit values. Headers are built three ways (with
 * PatchBuilder, by hand and with WritePatchHeader) and read back with ReadPatchHeader, checking
 * each field and where the command stream starts. A table of malformed inputs pins which
 * HeaderError each fault gives.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/format/PatchHeader.h"
#include "tests/engine/format_reader/format_patch_builder.h"

namespace engine {
namespace {

using testing::Bytes;
using testing::ToBytes;

TEST(Checksum, RotatesThenAdds) {
    const Bytes abc = ToBytes("abc");
    // Each byte is added after a one-bit left rotation of the sum: for "abc", 0x61, then 0xC2 +
    // 0x62 = 0x124, then 0x248 + 0x63 = 0x2AB.
    EXPECT_EQ(Checksum(abc.data(), abc.size()), 0x2ABu);
    EXPECT_EQ(Checksum(nullptr, 0), 0u);
    // The top bit comes round to bit 0 before the add.
    const Bytes top = {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Checksum(top.data(), top.size()), 0x80u);  // 0x80 rotated 32 times
}

TEST(PatchHeader, ReadsFormNameAndOldFile) {
    const Bytes old = ToBytes("abc");
    Bytes patch = testing::PatchBuilder(StreamForm::Alternating, "tool.exe", old).bytes();
    patch.push_back(0x00);  // one command byte
    PatchHeader h;
    // Asserted so that no field is read from a header that failed to parse.
    ASSERT_EQ(ReadPatchHeader(patch.data(), patch.size(), h), HeaderError::None);
    EXPECT_EQ(h.form, StreamForm::Alternating);
    EXPECT_EQ(h.targetName, "tool.exe");
    EXPECT_EQ(h.oldSize, 3u);
    EXPECT_EQ(h.oldChecksum, 0x2ABu);
    // Magic and flavour byte take 9, "tool.exe" 8, its 0 byte 1, and size and checksum 8, so the
    // stream starts at byte 26, on the added command byte.
    EXPECT_EQ(h.streamStart, 9u + 8u + 1u + 8u);

    // Little-endian sizes straight after the 0 byte, with no alignment.
    const Bytes raw = {'P', 'a', 't', 'c', 'h', '1', '.', '0', 13, 'x', 0, 0x04, 0x03, 0x02, 0x01, 0xAA, 0xBB, 0xCC, 0xDD};
    ASSERT_EQ(ReadPatchHeader(raw.data(), raw.size(), h), HeaderError::None);
    // Flavour byte 13 selects the typed form; the builder's alternating header above carried the
    // other flavour.
    EXPECT_EQ(h.form, StreamForm::Typed);
    EXPECT_EQ(h.targetName, "x");
    EXPECT_EQ(h.oldSize, 0x01020304u);
    EXPECT_EQ(h.oldChecksum, 0xDDCCBBAAu);
    // Nothing follows the checksum, so the stream starts at the very end of the data, which the
    // reader accepts.
    EXPECT_EQ(h.streamStart, raw.size());
}

TEST(PatchHeader, WriterAndReaderAgreeByteForByte) {
    support::ZMemoryStream image;
    WritePatchHeader(image, StreamForm::Typed, "x", 0x01020304u, 0xDDCCBBAAu);
    const Bytes expected = {'P', 'a', 't', 'c', 'h', '1', '.', '0', 13, 'x', 0, 0x04, 0x03, 0x02, 0x01, 0xAA, 0xBB, 0xCC, 0xDD};
    // WritePatchHeader lays out the same 19 bytes the reader was given in the previous test.
    ASSERT_EQ(Bytes(image.Memory(), image.Memory() + image.Size()), expected);

    support::ZMemoryStream other;
    WritePatchHeader(other, StreamForm::Alternating, "", 7, 9);
    PatchHeader h;
    ASSERT_EQ(ReadPatchHeader(other.Memory(), other.Size(), h), HeaderError::None);
    EXPECT_EQ(h.form, StreamForm::Alternating);
    EXPECT_EQ(h.targetName, "");
    EXPECT_EQ(h.oldSize, 7u);
    EXPECT_EQ(h.oldChecksum, 9u);
    // An empty name still gets its 0 byte, and the writer adds nothing after the checksum.
    EXPECT_EQ(h.streamStart, other.Size());
}

TEST(PatchHeader, RefusesWhatIsNotAHeader) {
    const std::string sizes(8, '\x01');
    struct Case {
        const char* what;
        std::string bytes;
        HeaderError expected;
    } cases[] = {
        {"no name, empty stream", std::string("Patch1.0\r\0", 10) + sizes, HeaderError::None},
        {"empty file", "", HeaderError::NoTerminator},
        {"header text never ends", "Patch1.0\rname-without-end", HeaderError::NoTerminator},
        {"text of 8 characters", std::string("Patch1.0\0", 9) + sizes, HeaderError::NotPatch},
        {"magic in lower case", std::string("patch1.0\r\0", 10) + sizes, HeaderError::NotPatch},
        {"other version", std::string("Patch1.1\r\0", 10) + sizes, HeaderError::NotPatch},
        {"flavour byte not 10 or 13", std::string("Patch1.0 name\0", 14) + sizes, HeaderError::NotPatch},
        {"0 byte inside the magic", std::string("Patch\0" "1.0\r\0", 10) + sizes, HeaderError::NotPatch},
        {"sizes cut short", std::string("Patch1.0\n\0", 10) + std::string(7, '\0'), HeaderError::Truncated},
    };
    // The table shows the order of the checks. A missing 0 byte gives NoTerminator before the
    // magic is looked at, even for an empty file. Any text other than exactly Patch1.0 plus 10 or
    // 13 gives NotPatch. Fewer than 8 bytes after the 0 byte gives Truncated.
    for (const Case& c : cases) {
        const Bytes bytes = ToBytes(c.bytes);
        PatchHeader h;
        EXPECT_EQ(ReadPatchHeader(bytes.data(), bytes.size(), h), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace engine
