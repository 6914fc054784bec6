#pragma once
// The header of a patch in the second format, written and read. The whole layout is
// defined in docs/format-2.md; in short, with no gaps:
//   "Patch2.0"       8 bytes
//   target name      0 or more bytes, without folders
//   0                1 byte, ends the header text
//   version          1 byte, 1
//   flags            1 byte, 0 (no flag is defined; any set bit is refused)
//   codec            1 byte, 1: LZMA2 (raw, as in xz)
//   section count    1 byte
//   old size         8 bytes, little-endian
//   old digest       16 bytes, XXH3-128, canonical (most significant byte first)
//   new size         8 bytes
//   new digest       16 bytes
//   section table    26 bytes per section: kind, coder byte, raw size (8),
//                    packed size (8), XXH3-64 of the packed bytes (8)
//   header digest    8 bytes, XXH3-64 of every byte above
// then the packed sections in the order of the table, up to the end of the file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/format/Digest.h"

namespace engine {

inline constexpr std::string_view kCompactMagic = "Patch2.0";
inline constexpr std::uint8_t kCompactVersion = 1;
inline constexpr std::uint8_t kCodecLzma2 = 1;
// The largest LZMA2 dictionary a section may ask for (64 MiB, coder byte 36): what a
// reader sets aside for it is bounded whatever the patch claims.
inline constexpr std::uint8_t kLargestCoderByte = 36;

// The LZMA2 dictionary size of a coder byte (as in xz): 2 or 3 times a power of two.
std::uint64_t Lzma2DictionarySize(std::uint8_t coder);

// The sections of a patch, each exactly once and in this order.
enum class SectionKind : std::uint8_t {
    LiteralRuns = 1,  // how many literal bytes come before each segment, and after the last
    SegmentLengths = 2,  // each segment's length, and whether it carries differences
    SegmentSources = 3,  // where each segment starts in the old file, from where the last one ended
    Differences = 4,  // what is added to each old byte of a segment that carries differences
    Literals = 5,     // the new file's bytes that come from nowhere in the old file
};
inline constexpr std::size_t kSectionCount = 5;

struct SectionEntry {
    SectionKind kind = SectionKind::LiteralRuns;
    std::uint8_t coder = 0;        // LZMA2: its dictionary size byte
    std::uint64_t rawSize = 0;     // bytes after unpacking
    std::uint64_t packedSize = 0;  // bytes in the patch
    std::uint64_t packedDigest = 0;
    std::uint64_t packedAt = 0;    // offset in the patch (worked out by the reader)
};

struct CompactHeader {
    std::string targetName;
    std::uint8_t codec = kCodecLzma2;
    std::uint64_t oldSize = 0;
    Digest128 oldDigest{};
    std::uint64_t newSize = 0;
    Digest128 newDigest{};
    std::vector<SectionEntry> sections;
};

enum class CompactError {
    None,
    NotCompact,       // no "Patch2.0" header text
    HeaderTruncated,  // the file ends inside the header
    UnknownVersion,   // a version this reader does not know
    UnknownFlags,     // a flag this reader does not know
    UnknownCodec,     // a compression method this reader does not know
    BadSectionTable,  // sections missing, repeated, out of order or of an unknown kind
    HeaderDamaged,    // the header's digest does not match
    BadCoder,         // a section's coder byte this reader does not take
    BadSizes,         // sizes that cannot be right: more raw bytes than the new file has
    Truncated,        // the file ends before the last section does
    TrailingBytes,    // bytes after the last section
    SectionDamaged,   // a section's digest does not match
};

// The header's bytes for `header` (its sections' packed sizes and digests filled in).
std::vector<std::uint8_t> WriteCompactHeader(const CompactHeader& header);

// True when the file begins with the header text of the second format.
bool IsCompactPatch(const std::uint8_t* patch, std::size_t size);

// Reads and checks the header and every section's place and digest, so that nothing
// of a damaged patch is used. Never reads past `size`, allocates nothing that the
// patch claims: only the target name and the table.
CompactError ReadCompactHeader(const std::uint8_t* patch, std::size_t size, CompactHeader& header);

// "the patch's header is damaged", for messages.
const char* CompactErrorText(CompactError error);

}  // namespace engine
