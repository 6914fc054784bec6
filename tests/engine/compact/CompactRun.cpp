/*
 * Wraps the compact maker and reader for tests, and lets a test split a patch into its parsed
 * header and the packed bytes after it, then rebuild it. TakeApart reads the header and keeps
 * everything from the first section's offset as the body. PutTogether writes the header again and
 * appends the body unchanged: for the first version it lays out the bytes by hand, otherwise it
 * uses WriteCompactHeader followed by SealCompactPatch. Because the digests or the check are
 * computed anew over the changed bytes, an edited field passes the integrity check and reaches the
 * validation it targets.
 */
#include "tests/engine/compact/CompactRun.h"

#include <gtest/gtest.h>

#include "engine/compact/CompactPatch.h"
#include "engine/format/CompactReplay.h"
#include "engine/format/Digest.h"

namespace engine::compact::testing {

// A NullProgressSink is passed, so nothing cancels the run; of the result only the patch bytes are
// kept, moved out rather than copied.
Bytes MakeCompact(const Bytes& old, const Bytes& neu, const std::string& newPath) {
    NullProgressSink sink;
    CompactPatch made = MakeCompactPatch({old.data(), old.size(), neu.data(), neu.size()}, newPath, sink);
    return std::move(made.bytes);
}

// On failure the reason goes to `error` as ApplyCompactToBuffer writes it, and whatever was
// written to `out` is dropped.
std::optional<Bytes> ApplyCompact(const Bytes& patch, const Bytes& old, std::string* error) {
    Bytes out;
    if (!ApplyCompactToBuffer(patch.data(), patch.size(), old.data(), old.size(), out, error)) return std::nullopt;
    return out;
}

CompactParts TakeApart(const Bytes& patch) {
    CompactParts parts;
    EXPECT_EQ(ReadCompactHeader(patch.data(), patch.size(), parts.header), CompactError::None);
    // With no sections the body is empty; otherwise it starts at the first section's packedAt and
    // runs to the end, so all later sections are part of it.
    const std::uint64_t bodyAt = parts.header.sections.empty() ? patch.size() : parts.header.sections[0].packedAt;
    parts.body.assign(patch.begin() + static_cast<std::ptrdiff_t>(bodyAt), patch.end());
    return parts;
}

namespace {

// Base-128 number, low seven bits first, with the high bit set on every byte but the last: 300
// gives 0xAC, then 0x02.
void PutNumber(Bytes& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

// Eight bytes, least significant first.
void Put64(Bytes& out, std::uint64_t v) {
    for (int k = 0; k < 8; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// The header of the first version, as its makers wrote it.
Bytes Version1Header(const CompactHeader& h, const Bytes& body) {
    // Sections are looked up by kind minus one, so `h.sections` must hold one entry per kind in
    // kind order.
    const auto entry = [&h](SectionKind kind) -> const SectionEntry& {
        return h.sections[static_cast<std::size_t>(kind) - 1];
    };
    Bytes out(kCompactMagic.begin(), kCompactMagic.end());
    out.insert(out.end(), h.targetName.begin(), h.targetName.end());
    const SectionEntry& differences = entry(SectionKind::Differences);
    const SectionEntry& literals = entry(SectionKind::Literals);
    // A zero ends the name, then come version, flags and codec, then a byte whose bit 1 marks a
    // differences section and bit 2 a literals section.
    out.insert(out.end(), {0, h.version, h.flags, h.codec,
                           static_cast<std::uint8_t>((differences.packedSize != 0 ? 1 : 0) |
                                                     (literals.packedSize != 0 ? 2 : 0))});
    PutNumber(out, h.oldSize);
    out.insert(out.end(), h.oldDigest.begin(), h.oldDigest.end());
    PutNumber(out, h.newSize);
    out.insert(out.end(), h.newDigest.begin(), h.newDigest.end());
    // The three number streams share one packed section, whose coder and packed size are those of
    // the LiteralRuns entry; each stream still has its raw size written.
    out.push_back(entry(SectionKind::LiteralRuns).coder);
    PutNumber(out, entry(SectionKind::LiteralRuns).packedSize);
    for (SectionKind kind : {SectionKind::LiteralRuns, SectionKind::SegmentLengths, SectionKind::SegmentSources}) {
        PutNumber(out, entry(kind).rawSize);
    }
    for (const SectionEntry* s : {&differences, &literals}) {
        if (s->packedSize == 0) continue;
        out.push_back(s->coder);
        PutNumber(out, s->rawSize);
        PutNumber(out, s->packedSize);
    }
    // The body's digest comes first; the last eight bytes digest every header byte before them,
    // the body digest included.
    Put64(out, SectionDigest(body.data(), body.size()));
    Put64(out, SectionDigest(out.data(), out.size()));
    return out;
}

}  // namespace

Bytes PutTogether(const CompactParts& parts) {
    if (parts.header.version == kCompactVersionLzmaNumbers) {
        Bytes patch = Version1Header(parts.header, parts.body);
        patch.insert(patch.end(), parts.body.begin(), parts.body.end());
        return patch;
    }
    Bytes patch = WriteCompactHeader(parts.header);
    const std::size_t headerSize = patch.size();
    patch.insert(patch.end(), parts.body.begin(), parts.body.end());
    SealCompactPatch(patch, headerSize);
    return patch;
}

void Reseal(Bytes& patch, std::size_t headerSize) { SealCompactPatch(patch, headerSize); }

}  // namespace engine::compact::testing
