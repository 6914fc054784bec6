/*
 * Writes and reads the header of a compact patch, in two versions. Reading checks the magic, takes
 * the target name up to the first zero byte, then the version, and reads every further field
 * unchecked through FieldReader, whose failures tell a short file from a malformed number. Version
 * 1 is trusted once a CRC-32 over header and body matches its check; version 2 once a header
 * digest matches, after which its three number sections are mapped onto one shared stream and the
 * body digest is compared. PlaceStreams lays the packed streams end to end. WriteCompactHeader
 * ends with a 4-byte check that SealCompactPatch fills once the body is appended.
 */
#include "engine/format/CompactHeader.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include <lzma.h>

namespace engine {

namespace {

// The bits of the streams byte.
constexpr std::uint8_t kHasDifferences = 1;
constexpr std::uint8_t kHasLiterals = 2;
// Any other bit of the streams byte names a stream this code does not know and is rejected.
constexpr std::uint8_t kUnknownStreams = static_cast<std::uint8_t>(~(kHasDifferences | kHasLiterals));


// Seven bits per byte, least significant group first, bit 7 set while more follow: 300 becomes
// 0xAC 0x02.
void PutNumber(std::vector<std::uint8_t>& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutBytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
    const std::size_t at = out.size();
    out.resize(at + size);
    // memcpy is skipped for a zero size, where data may be a null pointer.
    if (size != 0) std::memcpy(out.data() + at, data, size);
}

std::uint64_t Get64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    // Little-endian: p[0] is the least significant byte.
    for (int k = 7; k >= 0; --k) v = v << 8 | p[k];
    return v;
}

// Reads the header's fields one after the other, never past the end of the file.
class FieldReader {
public:
    FieldReader(const std::uint8_t* data, std::size_t size, std::size_t at) : data_(data), size_(size), at_(at) {}

    // False when the file ends first.
    bool Byte(std::uint8_t& value) {
        if (at_ == size_) return Short();
        value = data_[at_++];
        return true;
    }
    bool Bytes(void* out, std::size_t count) {
        // Comparing with the bytes left, rather than adding count to at_, cannot overflow.
        if (size_ - at_ < count) return Short();
        std::memcpy(out, data_ + at_, count);
        at_ += count;
        return true;
    }
    bool Fixed64(std::uint64_t& value) {
        if (size_ - at_ < 8) return Short();
        value = Get64(data_ + at_);
        at_ += 8;
        return true;
    }
    // A number: at most 10 bytes and 64 bits (the tenth byte only 0 or 1).
    bool Number(std::uint64_t& value) {
        value = 0;
        for (unsigned shift = 0;; shift += 7) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            // At shift 63 only bit 0 still fits, so a tenth byte above 1 (including one with a
            // continuation bit) is malformed; this caps a number at 10 bytes.
            if (shift == 63 && b > 1) return Malformed();
            value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return true;
        }
    }

    std::size_t At() const { return at_; }
    // Why the last read failed.
    CompactError Error() const { return malformed_ ? CompactError::HeaderDamaged : CompactError::HeaderTruncated; }

private:
    // Leaves malformed_ unset, so Error reports a truncated header.
    bool Short() { return false; }
    bool Malformed() {
        malformed_ = true;
        return false;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_;
    bool malformed_ = false;
};

}  // namespace

const char* SectionName(SectionKind kind) {
    switch (kind) {
        case SectionKind::LiteralRuns: return "commands";
        case SectionKind::SegmentLengths: return "segment lengths";
        case SectionKind::SegmentSources: return "segment sources";
        case SectionKind::Differences: return "differences";
        case SectionKind::Literals: return "literals";
    }
    return "unknown";
}

// Follows the LZMA2 dictionary-size byte: below 40, 2 or 3 shifted by coder / 2 + 11, so 0 gives
// 4096, 1 gives 6144 and 18 gives 2 MiB; 40 gives 2^32 - 1, and anything larger gives 0.
std::uint64_t Lzma2DictionarySize(std::uint8_t coder) {
    if (coder > 40) return 0;
    if (coder == 40) return 0xFFFFFFFFull;
    return (std::uint64_t{2} | (coder & 1)) << (coder / 2 + 11);
}

std::vector<std::uint8_t> WriteCompactHeader(const CompactHeader& header) {
    const auto entry = [&header](SectionKind kind) -> const SectionEntry& {
        // Kinds start at 1, so kind k sits at index k - 1.
        return header.sections[static_cast<std::size_t>(kind) - 1];
    };
    std::vector<std::uint8_t> out;
    PutBytes(out, kCompactMagic.data(), kCompactMagic.size());
    PutBytes(out, header.targetName.data(), header.targetName.size());
    // The zero ends the target name; the reader takes the name up to the first zero byte.
    out.push_back(0);
    out.push_back(header.version);
    out.push_back(header.flags);
    out.push_back(header.codec);
    const SectionEntry& differences = entry(SectionKind::Differences);
    const SectionEntry& literals = entry(SectionKind::Literals);
    // A stream gets a bit here, and an entry below, only when it has packed bytes.
    out.push_back(static_cast<std::uint8_t>((differences.packedSize != 0 ? kHasDifferences : 0) |
                                            (literals.packedSize != 0 ? kHasLiterals : 0)));
    PutNumber(out, header.oldSize);
    PutBytes(out, header.oldDigest.data(), header.oldDigest.size());
    PutNumber(out, header.newSize);
    PutBytes(out, header.newDigest.data(), header.newDigest.size());
    PutNumber(out, entry(SectionKind::LiteralRuns).packedSize);
    for (const SectionEntry* s : {&differences, &literals}) {
        if (s->packedSize == 0) continue;
        out.push_back(s->coder);
        PutNumber(out, s->rawSize);
        PutNumber(out, s->packedSize);
    }
    // The check goes last, least significant byte first; SealCompactPatch overwrites it.
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(header.check >> (8 * k)));
    return out;
}

std::uint32_t CompactCheck(const std::uint8_t* patch, std::size_t size, std::size_t headerSize) {
    // CRC-32 over the header without its last 4 bytes, continued over the body, so the check
    // covers everything but itself.
    const std::uint32_t before = lzma_crc32(patch, headerSize - 4, 0);
    return lzma_crc32(patch + headerSize, size - headerSize, before);
}

void SealCompactPatch(std::vector<std::uint8_t>& patch, std::size_t headerSize) {
    const std::uint32_t check = CompactCheck(patch.data(), patch.size(), headerSize);
    for (std::size_t k = 0; k < 4; ++k) patch[headerSize - 4 + k] = static_cast<std::uint8_t>(check >> (8 * k));
}

bool IsCompactPatch(const std::uint8_t* patch, std::size_t size) {
    return size >= kCompactMagic.size() && std::memcmp(patch, kCompactMagic.data(), kCompactMagic.size()) == 0;
}

namespace {

// The parts of both versions that come after the header's digest or check: what the
// fields say, checked against each other and the file.
CompactError CheckFields(std::uint8_t flags, std::uint8_t codec, std::uint8_t streams, CompactHeader& header) {
    if (flags != 0) return CompactError::UnknownFlags;
    if (codec != kCodecLzma2) return CompactError::UnknownCodec;
    if ((streams & kUnknownStreams) != 0) return CompactError::UnknownStream;
    const SectionEntry& differences = header.sections[static_cast<std::size_t>(SectionKind::Differences) - 1];
    const SectionEntry& literals = header.sections[static_cast<std::size_t>(SectionKind::Literals) - 1];
    // Literal bytes make new bytes one for one, differences at most two for one.
    if (literals.rawSize > header.newSize || differences.rawSize / 2 > header.newSize) return CompactError::BadSizes;
    for (const SectionEntry* s : {&differences, &literals}) {
        if (s->coder > kLargestCoderByte) return CompactError::BadCoder;
    }
    return CompactError::None;
}

// Places the streams one after the other from `bodyAt`; they must end where the file does.
CompactError PlaceStreams(CompactHeader& header, std::size_t size, std::size_t bodyAt) {
    SectionEntry* const numbers = header.sections.data();
    std::uint64_t packedAt = bodyAt;
    // Indices 0, 3 and 4 are laid out in that order; each size is compared with the bytes left, so
    // packedAt never passes size.
    for (std::size_t k : {0, 3, 4}) {
        SectionEntry& s = header.sections[k];
        if (s.packedSize > size - packedAt) return CompactError::Truncated;
        s.packedAt = packedAt;
        packedAt += s.packedSize;
    }
    // Sections 1 and 2 share section 0's packed bytes rather than having their own.
    for (std::size_t k = 1; k < 3; ++k) {
        numbers[k].packedAt = numbers[0].packedAt;
        numbers[k].packedSize = numbers[0].packedSize;
    }
    if (packedAt != size) return CompactError::TrailingBytes;
    return CompactError::None;
}

}  // namespace

CompactError ReadCompactHeader(const std::uint8_t* patch, std::size_t size, CompactHeader& header) {
    if (!IsCompactPatch(patch, size)) return CompactError::NotCompact;
    // The first zero byte ends the target name; a header without one cannot be complete.
    const void* zero = std::memchr(patch, 0, size);
    if (zero == nullptr) return CompactError::HeaderTruncated;
    const std::size_t textLength = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - patch);
    FieldReader fields(patch, size, textLength + 1);
    // The version first: a later version may lay out everything after it otherwise.
    std::uint8_t version = 0;
    if (!fields.Byte(version)) return fields.Error();
    if (version != kCompactVersion && version != kCompactVersionLzmaNumbers) return CompactError::UnknownVersion;

    // Every field is read as it stands; none is believed before the header's digest
    // (version 1) or the patch's check (version 2) has matched, so that damage is
    // reported as such, not as any particular wrong field.
    std::uint8_t flags = 0;
    std::uint8_t codec = 0;
    std::uint8_t streams = 0;
    // All sections start zeroed with kinds 1 to kSectionCount, so a stream absent from the streams
    // byte keeps its sizes at 0.
    header.sections.assign(kSectionCount, SectionEntry{});
    for (std::size_t k = 0; k < kSectionCount; ++k) header.sections[k].kind = static_cast<SectionKind>(k + 1);
    SectionEntry* const numbers = header.sections.data();  // the commands' stream
    SectionEntry& differences = header.sections[static_cast<std::size_t>(SectionKind::Differences) - 1];
    SectionEntry& literals = header.sections[static_cast<std::size_t>(SectionKind::Literals) - 1];
    bool ok = fields.Byte(flags) && fields.Byte(codec) && fields.Byte(streams) && fields.Number(header.oldSize) &&
              fields.Bytes(header.oldDigest.data(), header.oldDigest.size()) && fields.Number(header.newSize) &&
              fields.Bytes(header.newDigest.data(), header.newDigest.size());
    if (version == kCompactVersionLzmaNumbers) {
        // Version 2 names the coder and packed size of the shared numbers stream once, then the
        // raw size of each of the three number sections.
        ok = ok && fields.Byte(numbers[0].coder) && fields.Number(numbers[0].packedSize) &&
             fields.Number(numbers[0].rawSize) && fields.Number(numbers[1].rawSize) && fields.Number(numbers[2].rawSize);
    } else {
        ok = ok && fields.Number(numbers[0].packedSize);
    }
    for (const auto& [bit, s] : {std::pair{kHasDifferences, &differences}, std::pair{kHasLiterals, &literals}}) {
        if (ok && (streams & bit) != 0) ok = fields.Byte(s->coder) && fields.Number(s->rawSize) && fields.Number(s->packedSize);
    }
    header.targetName.assign(reinterpret_cast<const char*>(patch) + kCompactMagic.size(),
                             textLength - kCompactMagic.size());
    header.version = version;
    header.flags = flags;
    header.codec = codec;
    // For these two sections, the stream holds only their own bytes.
    differences.streamRawSize = differences.rawSize;
    literals.streamRawSize = literals.rawSize;

    if (version == kCompactVersion) {
        std::uint8_t check[4] = {};
        ok = ok && fields.Bytes(check, sizeof check);
        if (!ok) return fields.Error();
        // Little-endian, as WriteCompactHeader puts it.
        header.check = static_cast<std::uint32_t>(check[0] | check[1] << 8 | check[2] << 16) |
                       static_cast<std::uint32_t>(check[3]) << 24;
        const std::size_t bodyAt = fields.At();
        // Where the streams lie first: a patch cut short is told apart from one damaged.
        const CompactError placed = PlaceStreams(header, size, bodyAt);
        if (placed != CompactError::None) return placed;
        // The check is compared before CheckFields, so a damaged patch is reported as damaged
        // rather than by whichever field the damage happened to hit.
        if (CompactCheck(patch, size, bodyAt) != header.check) return CompactError::Damaged;
        return CheckFields(flags, codec, streams, header);
    }

    ok = ok && fields.Fixed64(header.bodyDigest);
    // The header digest covers everything before it, the body digest included.
    const std::size_t headerSize = fields.At();
    std::uint64_t headerDigest = 0;
    ok = ok && fields.Fixed64(headerDigest);
    if (!ok) return fields.Error();
    if (SectionDigest(patch, headerSize) != headerDigest) return CompactError::HeaderDamaged;
    const CompactError fieldError = CheckFields(flags, codec, streams, header);
    if (fieldError != CompactError::None) return fieldError;
    // The number sections share one stream, one after the other.
    std::uint64_t numbersRaw = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        // Guards the running sum against wrapping past 2^64.
        if (numbers[k].rawSize > UINT64_MAX - numbersRaw) return CompactError::BadSizes;
        numbers[k].rawAt = numbersRaw;
        numbersRaw += numbers[k].rawSize;
        numbers[k].coder = numbers[0].coder;
    }
    // Each number section knows the whole stream's raw size and its own start: raw sizes 5, 7 and
    // 3 give rawAt 0, 5 and 12 in a stream of 15.
    for (std::size_t k = 0; k < 3; ++k) numbers[k].streamRawSize = numbersRaw;
    // Checked here because CheckFields covers only the differences and literals coders.
    if (numbers[0].coder > kLargestCoderByte) return CompactError::BadCoder;
    const std::size_t bodyAt = fields.At();
    const CompactError placed = PlaceStreams(header, size, bodyAt);
    if (placed != CompactError::None) return placed;
    // The body digest covers every byte after the header.
    if (SectionDigest(patch + bodyAt, size - bodyAt) != header.bodyDigest) return CompactError::BodyDamaged;
    return CompactError::None;
}

const char* CompactErrorText(CompactError error) {
    switch (error) {
        case CompactError::None: return "no error";
        case CompactError::NotCompact: return "the header is not that of a compact patch";
        case CompactError::HeaderTruncated: return "the patch ends inside its header";
        case CompactError::UnknownVersion: return "the patch was made for a newer patcher (unknown format version)";
        case CompactError::UnknownFlags: return "the patch uses features this patcher does not know";
        case CompactError::UnknownCodec: return "the patch is compressed with a method this patcher does not know";
        case CompactError::UnknownStream: return "the patch's header names an unknown stream";
        case CompactError::HeaderDamaged: return "the patch's header is damaged";
        case CompactError::BadCoder: return "a stream of the patch asks for a dictionary this patcher does not take";
        case CompactError::BadSizes: return "the patch's sizes do not fit together";
        case CompactError::Truncated: return "the patch ends before its packed data do: it is cut short";
        case CompactError::TrailingBytes: return "the patch has bytes after its packed data";
        case CompactError::BodyDamaged: return "the patch's packed data are damaged";
        case CompactError::Damaged: return "the patch is damaged: it does not match its check";
    }
    return "unknown error";
}

}  // namespace engine
