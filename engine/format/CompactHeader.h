#pragma once
// The header of a patch in the second format, written and read. The whole layout is
// defined in docs/format-2.md; in short, with no gaps ("number": 7-bit groups, least
// significant first, bit 7 set on every byte but the last):
//   "Patch2.0"       8 bytes
//   target name      0 or more bytes, without folders
//   0                1 byte, ends the header text
//   version          1 byte, 2 (1 is still read: see ReadCompactHeader)
//   flags            1 byte, 0 (no flag is defined; any set bit is refused)
//   codec            1 byte, 1: the commands range coded, the other streams LZMA2
//   streams          1 byte: bit 0 set when the differences are in the file, bit 1
//                    when the literals are; a section left out is empty
//   old size         number
//   old digest       16 bytes, XXH3-128, canonical (most significant byte first)
//   new size         number
//   new digest       16 bytes
//   commands         packed size (number)
//   differences      when present: coder byte, raw size (number), packed size (number)
//   literals         when present: the same
//   check            4 bytes, little-endian: CRC-32 of the whole file but these 4 bytes
// then the packed streams in this order, up to the end of the file.
//
// Version 1, which earlier makers wrote, differs after the new digest: the commands
// are three sections of numbers (literal runs, segment lengths, segment sources)
// packed as one LZMA2 stream (coder byte, packed size, the three raw sizes), and
// XXH3-64 digests of the packed streams and of the header end it instead of the check.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/Digest.h"

namespace engine {

inline constexpr std::string_view kCompactMagic = "Patch2.0";
inline constexpr std::uint8_t kCompactVersion = 2;
// The first version, still read.
inline constexpr std::uint8_t kCompactVersionLzmaNumbers = 1;
inline constexpr std::uint8_t kCodecLzma2 = 1;
// The largest LZMA2 dictionary a stream may ask for (64 MiB, coder byte 36): what a
// reader sets aside for it is bounded whatever the patch claims.
inline constexpr std::uint8_t kLargestCoderByte = 36;

// The LZMA2 dictionary size of a coder byte (as in xz): 2 or 3 times a power of two.
std::uint64_t Lzma2DictionarySize(std::uint8_t coder);

// The sections of a patch, each exactly once and in this order. The first three are
// the commands, in one stream: range coded together (version 2), or three sections of
// numbers packed as one LZMA2 stream (version 1). The other two are each a stream.
enum class SectionKind : std::uint8_t {
    LiteralRuns = 1,  // how many literal bytes come before each segment, and after the last
    SegmentLengths = 2,  // each segment's length, and whether it carries differences
    SegmentSources = 3,  // where each segment starts in the old file, from where the last one ended
    Differences = 4,  // what is added to each old byte of a segment that carries differences
    Literals = 5,     // the new file's bytes that come from nowhere in the old file
};
inline constexpr std::size_t kSectionCount = 5;

// "literal runs", "differences", for messages.
const char* SectionName(SectionKind kind);

// A section and the packed stream that holds it.
struct SectionEntry {
    SectionKind kind = SectionKind::LiteralRuns;
    std::uint64_t rawSize = 0;     // the section's bytes once unpacked
    // Its stream (the same for the three number sections):
    std::uint8_t coder = 0;        // LZMA2: its dictionary size byte
    std::uint64_t packedSize = 0;  // bytes in the patch; 0: left out (the section is empty)
    std::uint64_t packedAt = 0;    // offset in the patch (worked out by the reader)
    std::uint64_t rawAt = 0;       // where the section begins in the stream's unpacked bytes
    std::uint64_t streamRawSize = 0;  // all unpacked bytes of the stream
};

struct CompactHeader {
    std::string targetName;
    // As written; a reader takes only what it knows.
    std::uint8_t version = kCompactVersion;
    std::uint8_t flags = 0;
    std::uint8_t codec = kCodecLzma2;
    std::uint64_t oldSize = 0;
    Digest128 oldDigest{};
    std::uint64_t newSize = 0;
    Digest128 newDigest{};
    // All five, in order of kind. The commands' stream is the entry of the literal runs
    // (packed size and place; in version 1 also its coder byte, and each number
    // section's raw size). The differences and the literals are left out when their
    // packed size is 0.
    std::vector<SectionEntry> sections;
    std::uint32_t check = 0;       // version 2: CompactCheck of the whole patch
    std::uint64_t bodyDigest = 0;  // version 1: SectionDigest of all packed streams
};

enum class CompactError {
    None,
    NotCompact,       // no "Patch2.0" header text
    HeaderTruncated,  // the file ends inside the header
    UnknownVersion,   // a version this reader does not know
    UnknownFlags,     // a flag this reader does not know
    UnknownCodec,     // a compression method this reader does not know
    UnknownStream,    // a stream of an unknown kind
    HeaderDamaged,    // the header's digest does not match
    BadCoder,         // a section's coder byte this reader does not take
    BadSizes,         // sizes that cannot be right: more raw bytes than the new file has
    Truncated,        // the file ends before the last section does
    TrailingBytes,    // bytes after the last section
    BodyDamaged,      // version 1: the digest of the packed streams does not match
    Damaged,          // version 2: the patch does not match its check
};

// The header's bytes for `header` (its streams' sizes filled in), in the version it
// names (only 2 is written).
std::vector<std::uint8_t> WriteCompactHeader(const CompactHeader& header);

// The check of a whole version 2 patch whose header is `headerSize` bytes: CRC-32 of
// every byte but the check's own four, the last bytes of the header.
std::uint32_t CompactCheck(const std::uint8_t* patch, std::size_t size, std::size_t headerSize);
// Writes that check into the patch.
void SealCompactPatch(std::vector<std::uint8_t>& patch, std::size_t headerSize);

// True when the file begins with the header text of the second format.
bool IsCompactPatch(const std::uint8_t* patch, std::size_t size);

// Reads and checks the header, every stream's place and the digest of the packed
// streams, so that nothing of a damaged patch is used. Never reads past `size`,
// allocates nothing that the patch claims: only the target name and the table.
CompactError ReadCompactHeader(const std::uint8_t* patch, std::size_t size, CompactHeader& header);

// "the patch's header is damaged", for messages.
const char* CompactErrorText(CompactError error);

}  // namespace engine
