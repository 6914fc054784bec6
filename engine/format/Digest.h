#pragma once
// The checksums of the second patch format: XXH3-128 of whole files (the old file
// and the new one) and XXH3-64 of the header and of each packed section.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

// A 128-bit digest in its canonical byte order (most significant byte first), as
// stored in a patch.
using Digest128 = std::array<std::uint8_t, 16>;

Digest128 FileDigest(const std::uint8_t* data, std::size_t size);
std::uint64_t SectionDigest(const std::uint8_t* data, std::size_t size);

// FileDigest of bytes that arrive in pieces.
class FileDigestBuilder {
public:
    FileDigestBuilder();
    ~FileDigestBuilder();
    FileDigestBuilder(const FileDigestBuilder&) = delete;
    FileDigestBuilder& operator=(const FileDigestBuilder&) = delete;

    void Add(const std::uint8_t* data, std::size_t size);
    Digest128 Finish() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
