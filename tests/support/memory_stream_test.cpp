#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "support/ZMemoryStream.h"

namespace support {
namespace {

TEST(ZMemoryStream, SizeAndPositionFollowWritesAndCuts) {
    ZMemoryStream s;
    const char ten[] = "0123456789";
    EXPECT_EQ(s.WriteBytes(ten, 10), 10u);
    EXPECT_EQ(s.StreamSize(), 10u);
    EXPECT_EQ(s.Position(), 10u);
    s.Resize(4);
    EXPECT_EQ(s.StreamSize(), 4u);
    EXPECT_EQ(s.Position(), 4u);
    EXPECT_EQ(std::memcmp(s.Memory(), "0123", 4), 0);

    // Writing 3 bytes at position 2 of a 4-byte stream: size 5, position 5.
    s.SeekTo(2, SeekFromStart);
    s.WriteBytes("abc", 3);
    EXPECT_EQ(s.Size(), 5u);
    EXPECT_EQ(s.Position(), 5u);
    EXPECT_EQ(std::memcmp(s.Memory(), "01abc", 5), 0);

    char buf[8];
    EXPECT_EQ(s.ReadBytes(buf, 8), 0u);  // at the end
    EXPECT_EQ(s.Position(), 5u);
    s.SeekTo(-3, SeekFromEnd);
    EXPECT_EQ(s.ReadBytes(buf, 8), 3u);
    EXPECT_EQ(std::memcmp(buf, "abc", 3), 0);
    EXPECT_EQ(s.SeekTo(7, 9), 5u);  // unknown origin: unchanged

    s.Resize(0);
    EXPECT_EQ(s.Memory(), nullptr);
    EXPECT_EQ(s.Position(), 0u);
    s.WriteBytes("z", 1);
    EXPECT_EQ(s.Size(), 1u);
    EXPECT_EQ(s.Memory()[0], 'z');
}

// A cut followed by new writes must show only the new bytes, whatever capacity the
// block kept: the engine abandons commands this way.
TEST(ZMemoryStream, CutThenRewriteAcrossGrowth) {
    ZMemoryStream s;
    std::vector<std::uint8_t> model;
    for (int i = 0; i < 20000; ++i) {
        const std::uint8_t b = static_cast<std::uint8_t>(i * 7);
        if (i % 3 == 0) s.WriteByte(b); else s.WriteBytes(&b, 1);
        model.push_back(b);
        if (i % 997 == 0) {
            const std::uint32_t cut = static_cast<std::uint32_t>(model.size() / 2);
            s.Resize(cut);
            model.resize(cut);
        }
    }
    ASSERT_EQ(s.Size(), model.size());
    EXPECT_EQ(std::memcmp(s.Memory(), model.data(), model.size()), 0);
}

// Past a few megabytes the block moves to huge pages; the bytes must move with it, and
// a write placed beyond the end must land where it was placed.
TEST(ZMemoryStream, GrowsIntoLargeBlocksKeepingItsBytes) {
    ZMemoryStream s;
    std::vector<std::uint8_t> chunk(1 << 20);
    for (int i = 0; i < 12; ++i) {
        std::fill(chunk.begin(), chunk.end(), static_cast<std::uint8_t>(i + 1));
        ASSERT_EQ(s.WriteBytes(chunk.data(), static_cast<std::uint32_t>(chunk.size())), chunk.size());
    }
    for (int i = 0; i < 12; ++i) EXPECT_EQ(s.Memory()[i << 20], i + 1) << i;
    EXPECT_EQ(s.Memory()[(12 << 20) - 1], 12);

    s.SeekTo(100, SeekFromEnd);
    EXPECT_EQ(s.WriteBytes("xyz", 3), 3u);
    EXPECT_EQ(s.Size(), (12u << 20) + 103);
    EXPECT_EQ(std::memcmp(s.Memory() + (12 << 20) + 100, "xyz", 3), 0);
}

// A stream is at most 4 GiB - 1 bytes long; a byte more is refused, not wrapped round
// to an empty stream. (The block is only reserved, not touched, but for its last page.)
TEST(ZMemoryStream, RefusesToGrowPastItsLargestSize) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's shadow of a 4 GiB block costs half a gigabyte; the plain build checks this";
#endif
    ZMemoryStream s;
    s.SeekTo(0xFFFFFFFEll, SeekFromStart);
    if (s.WriteBytes("a", 1) != 1) GTEST_SKIP() << "no room for a 4 GiB block here";
    EXPECT_EQ(s.Size(), 0xFFFFFFFFu);
    s.WriteByte('b');
    EXPECT_EQ(s.WriteBytes("c", 1), 0u);
    EXPECT_EQ(s.Size(), 0xFFFFFFFFu);
    EXPECT_EQ(s.Position(), 0xFFFFFFFFu);
    EXPECT_EQ(s.Memory()[0xFFFFFFFEu], 'a');
}

TEST(ZMemoryStream, CopyFromStreamReadsWhatTheSourceHas) {
    ZMemoryStream src, dst;
    std::vector<std::uint8_t> data(150000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i ^ (i >> 8));
    src.WriteBytes(data.data(), static_cast<std::uint32_t>(data.size()));
    src.SeekTo(0, SeekFromStart);
    EXPECT_EQ(dst.CopyFromStream(src, 100000), 100000);
    EXPECT_EQ(dst.CopyFromStream(src, 0), 0);
    // Only 50000 bytes are left in the source: the position moves by what came.
    EXPECT_EQ(dst.CopyFromStream(src, 60000), 50000);
    EXPECT_EQ(dst.Position(), 150000u);
    EXPECT_EQ(std::memcmp(dst.Memory(), data.data(), data.size()), 0);

    // The base class's chunked copy moves the same bytes.
    struct Plain : ZMemoryStream {
        std::int64_t CopyFromStream(ZStream& source, std::int64_t count) override {
            return ZStream::CopyFromStream(source, count);
        }
    } chunked;
    src.SeekTo(0, SeekFromStart);
    EXPECT_EQ(chunked.CopyFromStream(src, 150000), 150000);
    EXPECT_EQ(std::memcmp(chunked.Memory(), data.data(), data.size()), 0);
}

}  // namespace
}  // namespace support
