#include "tests/engine/compact/CompactRun.h"

#include <gtest/gtest.h>

#include "engine/compact/CompactPatch.h"
#include "engine/format/CompactReplay.h"
#include "engine/format/Digest.h"

namespace engine::compact::testing {

Bytes MakeCompact(const Bytes& old, const Bytes& neu, const std::string& newPath) {
    NullProgressSink sink;
    CompactPatch made = MakeCompactPatch({old.data(), old.size(), neu.data(), neu.size()}, newPath, sink);
    return std::move(made.bytes);
}

std::optional<Bytes> ApplyCompact(const Bytes& patch, const Bytes& old, std::string* error) {
    Bytes out;
    if (!ApplyCompactToBuffer(patch.data(), patch.size(), old.data(), old.size(), out, error)) return std::nullopt;
    return out;
}

CompactParts TakeApart(const Bytes& patch) {
    CompactParts parts;
    EXPECT_EQ(ReadCompactHeader(patch.data(), patch.size(), parts.header), CompactError::None);
    const std::uint64_t bodyAt = parts.header.sections.empty() ? patch.size() : parts.header.sections[0].packedAt;
    parts.body.assign(patch.begin() + static_cast<std::ptrdiff_t>(bodyAt), patch.end());
    return parts;
}

Bytes PutTogether(const CompactParts& parts, bool keepBodyDigest) {
    CompactHeader header = parts.header;
    if (!keepBodyDigest) header.bodyDigest = SectionDigest(parts.body.data(), parts.body.size());
    Bytes patch = WriteCompactHeader(header);
    patch.insert(patch.end(), parts.body.begin(), parts.body.end());
    return patch;
}

void Redigest(Bytes& patch, std::size_t headerSize) {
    const std::uint64_t digest = SectionDigest(patch.data(), headerSize - 8);
    for (int k = 0; k < 8; ++k) patch[headerSize - 8 + k] = static_cast<std::uint8_t>(digest >> (8 * k));
}

}  // namespace engine::compact::testing
