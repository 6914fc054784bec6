#include "engine/format/CompactHeader.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kFixedAfterText = 4 + 8 + 16 + 8 + 16;  // version .. new digest
constexpr std::size_t kEntrySize = 1 + 1 + 8 + 8 + 8;
constexpr std::size_t kHeaderDigestSize = 8;

void Put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int k = 0; k < 8; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

void PutBytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
    const std::size_t at = out.size();
    out.resize(at + size);
    if (size != 0) std::memcpy(out.data() + at, data, size);
}

std::uint64_t Get64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = v << 8 | p[k];
    return v;
}

}  // namespace

std::uint64_t Lzma2DictionarySize(std::uint8_t coder) {
    if (coder > 40) return 0;
    if (coder == 40) return 0xFFFFFFFFull;
    return (std::uint64_t{2} | (coder & 1)) << (coder / 2 + 11);
}

std::vector<std::uint8_t> WriteCompactHeader(const CompactHeader& header) {
    std::vector<std::uint8_t> out;
    PutBytes(out, kCompactMagic.data(), kCompactMagic.size());
    PutBytes(out, header.targetName.data(), header.targetName.size());
    out.push_back(0);
    out.push_back(kCompactVersion);
    out.push_back(0);  // flags
    out.push_back(header.codec);
    out.push_back(static_cast<std::uint8_t>(header.sections.size()));
    Put64(out, header.oldSize);
    PutBytes(out, header.oldDigest.data(), header.oldDigest.size());
    Put64(out, header.newSize);
    PutBytes(out, header.newDigest.data(), header.newDigest.size());
    for (const SectionEntry& s : header.sections) {
        out.push_back(static_cast<std::uint8_t>(s.kind));
        out.push_back(s.coder);
        Put64(out, s.rawSize);
        Put64(out, s.packedSize);
        Put64(out, s.packedDigest);
    }
    Put64(out, SectionDigest(out.data(), out.size()));
    return out;
}

bool IsCompactPatch(const std::uint8_t* patch, std::size_t size) {
    return size >= kCompactMagic.size() && std::memcmp(patch, kCompactMagic.data(), kCompactMagic.size()) == 0;
}

CompactError ReadCompactHeader(const std::uint8_t* patch, std::size_t size, CompactHeader& header) {
    if (!IsCompactPatch(patch, size)) return CompactError::NotCompact;
    const void* zero = std::memchr(patch, 0, size);
    if (zero == nullptr) return CompactError::HeaderTruncated;
    const std::size_t textLength = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - patch);
    std::size_t at = textLength + 1;
    if (size - at < kFixedAfterText) return CompactError::HeaderTruncated;
    const std::uint8_t* p = patch + at;
    // The version first: a later version may lay out everything after it otherwise.
    if (p[0] != kCompactVersion) return CompactError::UnknownVersion;
    const std::uint8_t flags = p[1];
    const std::uint8_t codec = p[2];
    const std::size_t count = p[3];
    at += kFixedAfterText;
    if (size - at < count * kEntrySize + kHeaderDigestSize) return CompactError::HeaderTruncated;
    const std::size_t tableAt = at;
    const std::size_t headerSize = tableAt + count * kEntrySize;
    // Damage anywhere in the header is reported as such, before any field is believed.
    if (SectionDigest(patch, headerSize) != Get64(patch + headerSize)) return CompactError::HeaderDamaged;
    if (flags != 0) return CompactError::UnknownFlags;
    if (codec != kCodecLzma2) return CompactError::UnknownCodec;
    if (count != kSectionCount) return CompactError::BadSectionTable;

    header.targetName.assign(reinterpret_cast<const char*>(patch) + kCompactMagic.size(),
                             textLength - kCompactMagic.size());
    header.codec = codec;
    header.oldSize = Get64(p + 4);
    std::memcpy(header.oldDigest.data(), p + 12, 16);
    header.newSize = Get64(p + 28);
    std::memcpy(header.newDigest.data(), p + 36, 16);
    header.sections.assign(count, SectionEntry{});
    std::uint64_t packedAt = headerSize + kHeaderDigestSize;
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint8_t* e = patch + tableAt + k * kEntrySize;
        SectionEntry& s = header.sections[k];
        if (e[0] != k + 1) return CompactError::BadSectionTable;
        s.kind = static_cast<SectionKind>(e[0]);
        s.coder = e[1];
        if (s.coder > kLargestCoderByte) return CompactError::BadCoder;
        s.rawSize = Get64(e + 2);
        s.packedSize = Get64(e + 10);
        s.packedDigest = Get64(e + 18);
        // Literal bytes make new bytes one for one, differences at most two for one.
        if ((s.kind == SectionKind::Literals && s.rawSize > header.newSize) ||
            (s.kind == SectionKind::Differences && s.rawSize / 2 > header.newSize)) {
            return CompactError::BadSizes;
        }
        if (s.packedSize > size - packedAt) return CompactError::Truncated;
        s.packedAt = packedAt;
        packedAt += s.packedSize;
    }
    if (packedAt != size) return CompactError::TrailingBytes;
    for (const SectionEntry& s : header.sections) {
        if (SectionDigest(patch + s.packedAt, s.packedSize) != s.packedDigest) return CompactError::SectionDamaged;
    }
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
        case CompactError::BadSectionTable: return "the patch's table of sections is not valid";
        case CompactError::HeaderDamaged: return "the patch's header is damaged";
        case CompactError::BadCoder: return "a section of the patch asks for a dictionary this patcher does not take";
        case CompactError::BadSizes: return "the patch's sizes do not fit together";
        case CompactError::Truncated: return "the patch ends before its last section: it is cut short";
        case CompactError::TrailingBytes: return "the patch has bytes after its last section";
        case CompactError::SectionDamaged: return "a section of the patch is damaged";
    }
    return "unknown error";
}

}  // namespace engine
