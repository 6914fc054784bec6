// The reader of compact patches refuses everything damaged: a table of damaged and
// unknown headers, patches made by hand whose sections do not fit together, every
// single bit flipped and every cut of a small patch. Nothing claimed is set aside
// before it is checked.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/compact/CompactRun.h"
#include "engine/compact/SectionPacker.h"
#include "engine/format/CompactHeader.h"
#include "engine/format/CompactReplay.h"
#include "engine/format/Digest.h"

namespace engine::compact {
namespace {

using testing::Bytes;

// A small pair with every kind of section content: literal bytes, segments with and
// without differences, a moved block.
struct SmallPair {
    Bytes old = testing::Range(3000, 0, 255, 21);
    Bytes neu;
    SmallPair() {
        Bytes changed = testing::Slice(old, 1000, 2000);
        for (std::size_t k = 0; k < changed.size(); k += 9) changed[k] = static_cast<std::uint8_t>(changed[k] ^ 0x40);
        neu = testing::Cat({testing::Slice(old, 2000, 3000), {1, 2, 3, 4, 5}, changed, testing::Slice(old, 0, 1000)});
    }
};

// Where the header's digest lies in a patch whose header text ends at the first 0.
std::size_t HeaderEnd(const Bytes& p) {
    const std::size_t text = static_cast<std::size_t>(std::find(p.begin(), p.end(), 0) - p.begin());
    const std::size_t count = p[text + 4];
    return text + 1 + 4 + 8 + 16 + 8 + 16 + count * 26;
}

// Writes the header's digest anew after a test changed a field on purpose.
void Redigest(Bytes& p) {
    const std::size_t end = HeaderEnd(p);
    const std::uint64_t digest = SectionDigest(p.data(), end);
    for (int k = 0; k < 8; ++k) p[end + k] = static_cast<std::uint8_t>(digest >> (8 * k));
}

void Put64(Bytes& p, std::size_t at, std::uint64_t v) {
    for (int k = 0; k < 8; ++k) p[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

// Offsets of the fields after the header text of "new.bin".
constexpr std::size_t kText = 15;  // "Patch2.0new.bin"
constexpr std::size_t kVersion = kText + 1;
constexpr std::size_t kFlags = kVersion + 1;
constexpr std::size_t kCodec = kVersion + 2;
constexpr std::size_t kCount = kVersion + 3;
constexpr std::size_t kOldSize = kVersion + 4;
constexpr std::size_t kNewSize = kOldSize + 8 + 16;
constexpr std::size_t kNewDigest = kNewSize + 8;
constexpr std::size_t kTable = kNewDigest + 16;
std::size_t Entry(SectionKind kind) { return kTable + (static_cast<std::size_t>(kind) - 1) * 26; }

std::string Refusal(const Bytes& patch, const Bytes& old) {
    std::string error;
    const auto out = testing::ApplyCompact(patch, old, &error);
    return out.has_value() ? "applied" : error;
}

TEST(CompactReader, RefusesDamagedAndUnknownHeaders) {
    const SmallPair pair;
    const Bytes good = testing::MakeCompact(pair.old, pair.neu);
    ASSERT_EQ(testing::ApplyCompact(good, pair.old), pair.neu);
    ASSERT_EQ(std::string(good.begin(), good.begin() + kText), "Patch2.0new.bin");

    struct Case {
        const char* what;
        void (*change)(Bytes&);
        std::string expected;
    };
    const Case cases[] = {
        {"the first format's magic", [](Bytes& p) { p[6] = '1'; }, "not that of a compact patch"},
        {"no end of the header text", [](Bytes& p) { p.resize(kText); }, "ends inside its header"},
        {"cut inside the sizes", [](Bytes& p) { p.resize(kNewSize); }, "ends inside its header"},
        {"cut inside the table", [](Bytes& p) { p.resize(kTable + 30); }, "ends inside its header"},
        {"a later version", [](Bytes& p) { p[kVersion] = 2; Redigest(p); }, "newer patcher"},
        {"an unknown flag", [](Bytes& p) { p[kFlags] = 4; Redigest(p); }, "features this patcher does not know"},
        {"an unknown codec", [](Bytes& p) { p[kCodec] = 2; Redigest(p); }, "method this patcher does not know"},
        {"a flipped bit of the old size", [](Bytes& p) { p[kOldSize] ^= 1; }, "header is damaged"},
        {"a flipped bit of the header's digest", [](Bytes& p) { p[HeaderEnd(p)] ^= 0x80; }, "header is damaged"},
        {"sections out of order",
         [](Bytes& p) { std::swap(p[Entry(SectionKind::Literals)], p[Entry(SectionKind::Differences)]); Redigest(p); },
         "table of sections"},
        {"a section too few",
         [](Bytes& p) { p[kCount] = 4; p.erase(p.begin() + static_cast<std::ptrdiff_t>(Entry(SectionKind::Literals)),
                                              p.begin() + static_cast<std::ptrdiff_t>(Entry(SectionKind::Literals) + 26));
                        Redigest(p); },
         "table of sections"},
        {"a dictionary above 64 MiB", [](Bytes& p) { p[Entry(SectionKind::Literals) + 1] = 37; Redigest(p); },
         "dictionary"},
        {"more literal bytes than the new file",
         [](Bytes& p) { Put64(p, Entry(SectionKind::Literals) + 2, 1u << 20); Redigest(p); }, "sizes do not fit"},
        {"a section longer than the file",
         [](Bytes& p) { Put64(p, Entry(SectionKind::Literals) + 10, 1u << 20); Redigest(p); }, "cut short"},
        {"a byte after the last section", [](Bytes& p) { p.push_back(0); }, "bytes after its last section"},
        {"the last byte cut", [](Bytes& p) { p.pop_back(); }, "cut short"},
        {"a flipped bit in a section", [](Bytes& p) { p[p.size() - 3] ^= 0x10; }, "section of the patch is damaged"},
        {"another old size", [](Bytes& p) { Put64(p, kOldSize, 2999); Redigest(p); }, "the patch was made for 2999"},
        {"another old digest", [](Bytes& p) { p[kOldSize + 8] ^= 1; Redigest(p); }, "old file's checksum"},
        {"another new digest", [](Bytes& p) { p[kNewDigest + 15] ^= 1; Redigest(p); }, "result does not match"},
        {"a new file one byte longer", [](Bytes& p) { Put64(p, kNewSize, 3006); Redigest(p); }, "damaged"},
        // Claimed sizes far beyond memory are refused without being set aside.
        {"a new file of 2^62 bytes", [](Bytes& p) { Put64(p, kNewSize, std::uint64_t{1} << 62); Redigest(p); },
         "damaged"},
        {"an old file of 2^62 bytes", [](Bytes& p) { Put64(p, kOldSize, std::uint64_t{1} << 62); Redigest(p); },
         "was made for"},
    };
    for (const Case& c : cases) {
        Bytes p = good;
        c.change(p);
        const std::string refusal = Refusal(p, pair.old);
        EXPECT_NE(refusal.find(c.expected), std::string::npos) << c.what << ": " << refusal;
    }
}

// A patch made by hand from raw section streams, packed as the maker packs them.
struct Handmade {
    Bytes runs, lengths, sources, differences, literals;
    std::uint64_t newSize = 0;
    Bytes newFile;  // for the digest

    Bytes Build(const Bytes& old) const {
        CompactHeader header;
        header.targetName = "new.bin";
        header.oldSize = old.size();
        header.oldDigest = FileDigest(old.data(), old.size());
        header.newSize = newSize;
        header.newDigest = FileDigest(newFile.data(), newFile.size());
        const Bytes* raw[] = {&runs, &lengths, &sources, &differences, &literals};
        Bytes body;
        NullProgressSink sink;
        for (std::size_t k = 0; k < kSectionCount; ++k) {
            SectionEntry entry;
            entry.kind = static_cast<SectionKind>(k + 1);
            Bytes packed;
            EXPECT_EQ(PackSection(*raw[k], {}, CoderSettings{}, 1u << 20, entry, packed, sink, 0, 1), PackOutcome::Packed);
            header.sections.push_back(entry);
            body.insert(body.end(), packed.begin(), packed.end());
        }
        Bytes patch = WriteCompactHeader(header);
        patch.insert(patch.end(), body.begin(), body.end());
        return patch;
    }
};

TEST(CompactReader, RefusesSectionsThatDoNotFitTogether) {
    const Bytes old = testing::Range(100, 0, 255, 4);
    // Made of: "ab", old[10 .. 20) with +1 on its third byte, old[0 .. 5).
    Bytes expected = {'a', 'b'};
    expected.insert(expected.end(), old.begin() + 10, old.begin() + 20);
    expected[4] = static_cast<std::uint8_t>(expected[4] + 1);
    expected.insert(expected.end(), old.begin(), old.begin() + 5);
    Handmade good;
    good.runs = {2, 0, 0};
    good.lengths = {10 * 2 + 1, 5 * 2};
    good.sources = {20, 39};  // +10 from 0, then -20 from 20 (zigzag)
    good.differences = {2, 1, 6, 0};  // two zeros then 1; the segment's last 7 zeros
    good.literals = {'a', 'b'};
    good.newSize = expected.size();
    good.newFile = expected;
    ASSERT_EQ(testing::ApplyCompact(good.Build(old), old), expected);

    struct Case {
        const char* what;
        void (*change)(Handmade&);
        std::string expected;
    };
    const Case cases[] = {
        {"a source before the old file", [](Handmade& h) { h.sources[1] = 41; }, "outside the old file"},
        {"a segment past the old file's end", [](Handmade& h) { h.sources[0] = 200; }, "outside the old file"},
        {"a segment of length 0", [](Handmade& h) { h.lengths[1] = 0; }, "outside the old file"},
        {"a literal run past the new size", [](Handmade& h) { h.runs[0] = 100; }, "makes more than the new file"},
        {"a number left over", [](Handmade& h) { h.sources.push_back(0); }, "segment sources does not unpack"},
        {"the lengths end early", [](Handmade& h) { h.lengths.pop_back(); }, "segment lengths does not unpack"},
        {"differences left over", [](Handmade& h) { h.differences.push_back(0); h.differences.push_back(9); },
         "differences does not unpack"},
        {"differences missing", [](Handmade& h) { h.differences.resize(2); }, "differences does not unpack"},
        {"a literal byte too many", [](Handmade& h) { h.literals.push_back('c'); }, "literals does not unpack"},
        {"a number of more than 64 bits",
         [](Handmade& h) { h.runs = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02}; },
         "literal runs does not unpack"},
        {"another new file", [](Handmade& h) { h.literals[0] = 'A'; }, "result does not match"},
    };
    for (const Case& c : cases) {
        Handmade h = good;
        c.change(h);
        const std::string refusal = Refusal(h.Build(old), old);
        EXPECT_NE(refusal.find(c.expected), std::string::npos) << c.what << ": " << refusal;
    }
}

TEST(CompactReader, EveryFlippedBitAndEveryCutIsRefused) {
    const SmallPair pair;
    const Bytes good = testing::MakeCompact(pair.old, pair.neu);
    std::size_t applied = 0;
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        Bytes p = good;
        p[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        if (testing::ApplyCompact(p, pair.old).has_value()) ++applied;
    }
    EXPECT_EQ(applied, 0u) << "of " << good.size() * 8 << " flipped bits";
    for (std::size_t length = 0; length < good.size(); ++length) {
        const Bytes p(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(testing::ApplyCompact(p, pair.old).has_value()) << "cut to " << length << " bytes";
    }
}

class RefusingSink final : public ByteSink {
public:
    bool Write(const std::uint8_t*, std::size_t) override { return false; }
};

TEST(CompactReader, ASinkThatFailsStopsTheReplay) {
    const SmallPair pair;
    const Bytes patch = testing::MakeCompact(pair.old, pair.neu);
    CompactHeader header;
    ASSERT_EQ(ReadCompactHeader(patch.data(), patch.size(), header), CompactError::None);
    ASSERT_TRUE(OldFileMatches(header, pair.old.data(), pair.old.size()));
    RefusingSink sink;
    const CompactReplayResult result = ReplayCompact(patch.data(), header, pair.old.data(), pair.old.size(), sink);
    EXPECT_EQ(result.error, CompactReplayError::SinkFailed);
    EXPECT_EQ(result.outputSize, 0u);
}

TEST(CompactReader, AFirstFormatReaderTakesItForNoPatch) {
    const SmallPair pair;
    const Bytes patch = testing::MakeCompact(pair.old, pair.neu);
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(ApplyPatchToBuffer(patch.data(), patch.size(), pair.old.data(), pair.old.size(), out, &error));
    EXPECT_EQ(error, "the header is not that of a patch file");
    EXPECT_TRUE(IsCompactPatch(patch.data(), patch.size()));
}

}  // namespace
}  // namespace engine::compact
