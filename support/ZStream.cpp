/*
 * Base-stream defaults: Resize does nothing, while copying and sizing go through the derived
 * ReadBytes, WriteBytes and SeekTo.
 */
#include "support/ZStream.h"

#include <algorithm>
#include <vector>

namespace support {

void ZStream::Resize(std::uint32_t) {}

std::int64_t ZStream::CopyFromStream(ZStream& source, std::int64_t count) {
    constexpr std::int64_t kChunk = 61440;
    if (count <= 0) return count;
    // Sized to the smaller of count and one chunk, so a small copy takes no full-chunk buffer.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min(count, kChunk)));
    std::int64_t left = count;
    while (left > 0) {
        const auto n = static_cast<std::uint32_t>(std::min(left, kChunk));
        source.ReadBytes(buffer.data(), n);
        WriteBytes(buffer.data(), n);
        left -= n;
    }
    return count;
}

std::uint32_t ZStream::StreamSize() {
    // Seeking by 0 from the current position only reads the position.
    const std::uint32_t saved = SeekTo(0, SeekFromCurrent);
    const std::uint32_t size = SeekTo(0, SeekFromEnd);
    SeekTo(saved, SeekFromStart);
    return size;
}

}  // namespace support
