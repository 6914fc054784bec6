/*
 * Computes XXH3 digests of byte buffers: 128-bit ones for whole files, either in one call or
 * streamed piece by piece through FileDigestBuilder, and 64-bit ones for sections. Each 128-bit
 * result goes through Canonical, so all file digests share one byte order.
 */
#include "engine/format/Digest.h"

#include <cstring>
#define XXH_STATIC_LINKING_ONLY  // the streaming state held by value
#include <xxhash.h>

namespace engine {

namespace {

// Most significant byte first, the order the header stores digests in, so bytes compare directly.
Digest128 Canonical(XXH128_hash_t hash) {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, hash);
    Digest128 out;
    std::memcpy(out.data(), canonical.digest, out.size());
    return out;
}

}  // namespace

struct FileDigestBuilder::State {
    XXH3_state_t xxh;
};

Digest128 FileDigest(const std::uint8_t* data, std::size_t size) {
    // With size 0 the hash reads from a literal's address instead of data, which may then be null.
    return Canonical(XXH3_128bits(size == 0 ? "" : static_cast<const void*>(data), size));
}

std::uint64_t SectionDigest(const std::uint8_t* data, std::size_t size) {
    return XXH3_64bits(size == 0 ? "" : static_cast<const void*>(data), size);
}

FileDigestBuilder::FileDigestBuilder() : state_(std::make_unique<State>()) {
    XXH3_INITSTATE(&state_->xxh);
    // Reset must precede any Add.
    XXH3_128bits_reset(&state_->xxh);
}

FileDigestBuilder::~FileDigestBuilder() = default;

void FileDigestBuilder::Add(const std::uint8_t* data, std::size_t size) {
    // Empty pieces are skipped, leaving the digest unchanged.
    if (size != 0) XXH3_128bits_update(&state_->xxh, data, size);
}

Digest128 FileDigestBuilder::Finish() const { return Canonical(XXH3_128bits_digest(&state_->xxh)); }

}  // namespace engine
