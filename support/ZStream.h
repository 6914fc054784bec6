#pragma once
// Streams of bytes. ZStream is the abstract base; ZMemoryStream keeps its bytes in
// one contiguous block that the engine builds a patch image in.
#include <cstdint>

namespace support {

enum SeekOrigin : std::int32_t { SeekFromStart = 0, SeekFromCurrent = 1, SeekFromEnd = 2 };

class ZStream {
public:
    virtual ~ZStream() = default;

    virtual void Resize(std::uint32_t newSize);
    virtual std::uint32_t ReadBytes(void* destination, std::uint32_t count) = 0;
    virtual std::uint32_t SeekTo(std::int64_t offset, std::int32_t origin) = 0;
    virtual std::uint32_t WriteBytes(const void* source, std::uint32_t count) = 0;

    // Moves `count` bytes from `source` through a bounded temporary buffer.
    virtual std::int64_t CopyFromStream(ZStream& source, std::int64_t count);

    // The size of any stream: the end position, with the current position kept.
    std::uint32_t StreamSize();
};

}  // namespace support
