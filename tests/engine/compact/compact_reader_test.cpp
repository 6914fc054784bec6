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
#include "engine/format/CommandCoder.h"
#include "engine/format/CompactHeader.h"
#include "engine/format/CompactReplay.h"
#include "engine/format/Digest.h"

namespace engine::compact {
namespace {

using testing::Bytes;
using testing::CompactParts;

// A small pair with every kind of section content: literal bytes, segments with and
// without differences, a moved block.
struct SmallPair {
    // The new file built below is 1000 + 5 + 1000 + 1000 = 3005 bytes.
    Bytes old = testing::Range(3000, 0, 255, 21);
    Bytes neu;
    SmallPair() {
        Bytes changed = testing::Slice(old, 1000, 2000);
        // Every ninth byte of the middle block, starting with its first, has bit 0x40 flipped, so
        // that segment carries differences instead of matching exactly.
        for (std::size_t k = 0; k < changed.size(); k += 9) changed[k] = static_cast<std::uint8_t>(changed[k] ^ 0x40);
        // Old blocks in another order, with the last third first and the first third last, so the
        // sources move backward as well as forward.
        neu = testing::Cat({testing::Slice(old, 2000, 3000), {1, 2, 3, 4, 5}, changed, testing::Slice(old, 0, 1000)});
    }
};

// Where the fields after the header text of "new.bin" begin.
constexpr std::size_t kText = 15;  // "Patch2.0new.bin"
// The zero that ends the text sits at 15, so the version is at 16; flags and codec follow, the
// stream byte is at 19 and the old size starts at 20, the same order Version1Header writes.
constexpr std::size_t kVersion = kText + 1;
constexpr std::size_t kStreams = kVersion + 3;
constexpr std::size_t kOldSize = kVersion + 4;

// The size of a good patch's header (its digests included).
std::size_t HeaderSize(const Bytes& p) { return p.size() - testing::TakeApart(p).body.size(); }

// The index is the kind minus one, so the header must hold one entry per kind in kind order.
SectionEntry& Entry(CompactParts& parts, SectionKind kind) {
    return parts.header.sections[static_cast<std::size_t>(kind) - 1];
}

// A patch that applies yields "applied", which no expected message contains, so the case fails and
// prints it.
std::string Refusal(const Bytes& patch, const Bytes& old) {
    std::string error;
    const auto out = testing::ApplyCompact(patch, old, &error);
    return out.has_value() ? "applied" : error;
}

TEST(CompactReader, RefusesDamagedAndUnknownHeaders) {
    const SmallPair pair;
    const Bytes good = testing::MakeCompact(pair.old, pair.neu);
    ASSERT_EQ(testing::ApplyCompact(good, pair.old), pair.neu);
    // Pins the layout behind kText: the magic and the target name with nothing between them.
    ASSERT_EQ(std::string(good.begin(), good.begin() + kText), "Patch2.0new.bin");

    struct Case {
        const char* what;
        Bytes patch;
        std::string expected;
    };
    // A change of a header field, written with the header's digest anew.
    const auto field = [&good](void (*change)(CompactParts&)) {
        // Taking the patch apart and putting it together writes the check anew over the changed
        // field, so the case reaches the refusal named in its expected text instead of the
        // integrity check.
        CompactParts parts = testing::TakeApart(good);
        change(parts);
        return testing::PutTogether(parts);
    };
    const std::size_t headerSize = HeaderSize(good);
    Bytes unknownStream = good;
    // Sets a bit above the two used for differences and literals, then reseals, so the check still
    // matches and only the unknown stream is left to refuse.
    unknownStream[kStreams] |= 0x04;
    testing::Reseal(unknownStream, headerSize);
    Bytes oldSizeFlipped = good;
    // Not resealed, so the refusal has to come from the check rather than from any size test.
    oldSizeFlipped[kOldSize] ^= 1;
    Bytes checkFlipped = good;
    // The last header byte lies inside the check, so here the stored check itself is damaged.
    checkFlipped[headerSize - 1] ^= 0x80;
    Bytes sectionFlipped = good;
    // Three bytes from the end lies inside the last packed section, while the header stays intact,
    // so the refusal must come from a check over the section bytes.
    sectionFlipped[sectionFlipped.size() - 3] ^= 0x10;

    // Each case pairs a damaged patch with a piece of the reader's message that must appear in the
    // refusal. Cuts at 15 bytes, right after the version byte, 20 bytes before the header's end
    // and one byte short of it all have to stop inside the header.
    const Case cases[] = {
        {"the first format's magic", [](Bytes p) { p[6] = '1'; return p; }(good), "not that of a compact patch"},
        {"no end of the header text", Bytes(good.begin(), good.begin() + kText), "ends inside its header"},
        {"cut after the version", Bytes(good.begin(), good.begin() + kVersion + 1), "ends inside its header"},
        {"cut inside the table", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(headerSize - 20)),
         "ends inside its header"},
        {"cut inside the check",
         Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(headerSize - 1)), "ends inside its header"},
        {"a later version", field([](CompactParts& p) { p.header.version = 3; }), "newer patcher"},
        {"an unknown flag", field([](CompactParts& p) { p.header.flags = 4; }), "features this patcher does not know"},
        {"an unknown codec", field([](CompactParts& p) { p.header.codec = 2; }), "method this patcher does not know"},
        {"a flipped bit of the old size", oldSizeFlipped, "does not match its check"},
        {"a flipped bit of the check", checkFlipped, "does not match its check"},
        {"a stream of an unknown kind", unknownStream, "names an unknown stream"},
        {"a dictionary above 64 MiB", field([](CompactParts& p) { Entry(p, SectionKind::Literals).coder = 37; }),
         "dictionary"},
        {"more literal bytes than the new file",
         field([](CompactParts& p) { Entry(p, SectionKind::Literals).rawSize = 1u << 20; }), "sizes do not fit"},
        {"more differences than twice the new file",
         field([](CompactParts& p) { Entry(p, SectionKind::Differences).rawSize = 2 * p.header.newSize + 2; }),
         "sizes do not fit"},
        {"a section longer than the file",
         field([](CompactParts& p) { Entry(p, SectionKind::Literals).packedSize = 1u << 20; }), "cut short"},
        {"a byte after the last section", [](Bytes p) { p.push_back(0); return p; }(good),
         "bytes after its packed data"},
        {"the last byte cut", Bytes(good.begin(), good.end() - 1), "cut short"},
        {"a flipped bit in a section", sectionFlipped, "does not match its check"},
        {"the differences left out",
         [&good] {
             CompactParts parts = testing::TakeApart(good);
             SectionEntry& differences = Entry(parts, SectionKind::Differences);
             // The body starts at the first section, so the differences' offset within it is their
             // packedAt less the first section's packedAt.
             const auto at = static_cast<std::ptrdiff_t>(differences.packedAt - parts.header.sections[0].packedAt);
             parts.body.erase(parts.body.begin() + at,
                              parts.body.begin() + at + static_cast<std::ptrdiff_t>(differences.packedSize));
             // The entry keeps only its kind, so the header claims no differences while the
             // commands still call for them.
             differences = SectionEntry{SectionKind::Differences};
             return testing::PutTogether(parts);
         }(),
         "differences does not unpack"},
        {"the commands one byte shorter than they are",
         [&good] {
             CompactParts parts = testing::TakeApart(good);
             // Shrinking the commands' packed size by one and then erasing the byte at that new
             // index drops exactly the commands' last byte, leaving the bytes of later sections
             // intact.
             --parts.header.sections[0].packedSize;
             parts.body.erase(parts.body.begin() + static_cast<std::ptrdiff_t>(parts.header.sections[0].packedSize));
             return testing::PutTogether(parts);
         }(),
         "commands does not unpack"},
        {"another old size", field([](CompactParts& p) { p.header.oldSize = 2999; }), "the patch was made for 2999"},
        {"another old digest", field([](CompactParts& p) { p.header.oldDigest[0] ^= 1; }), "old file's checksum"},
        {"another new digest", field([](CompactParts& p) { p.header.newDigest[15] ^= 1; }), "result does not match"},
        {"a new file one byte longer", field([](CompactParts& p) { ++p.header.newSize; }), "damaged"},
        // Claimed sizes far beyond memory are refused without being set aside.
        {"a new file of 2^62 bytes", field([](CompactParts& p) { p.header.newSize = std::uint64_t{1} << 62; }),
         "damaged"},
        {"an old file of 2^62 bytes", field([](CompactParts& p) { p.header.oldSize = std::uint64_t{1} << 62; }),
         "was made for"},
    };
    for (const Case& c : cases) {
        const std::string refusal = Refusal(c.patch, pair.old);
        // find gives npos when the refusal lacks the expected piece; the case name and the full
        // refusal are printed on failure.
        EXPECT_NE(refusal.find(c.expected), std::string::npos) << c.what << ": " << refusal;
    }
}
// The new file of the hand-made patches: "ab", old[10 .. 20) with +1 on its third
// byte, old[0 .. 5).
Bytes HandmadeNewFile(const Bytes& old) {
    Bytes made = {'a', 'b'};
    made.insert(made.end(), old.begin() + 10, old.begin() + 20);
    // Index 4 is the third of the ten copied bytes, after the two literals; the cast wraps 255 + 1
    // to 0.
    made[4] = static_cast<std::uint8_t>(made[4] + 1);
    made.insert(made.end(), old.begin(), old.begin() + 5);
    return made;
}

// The header of a hand-made patch, its streams not yet filled in.
CompactHeader HandmadeHeader(const Bytes& old, const Bytes& newFile, std::uint64_t newSize) {
    // `newSize` is taken on its own instead of from `newFile`, whose digest is written either way;
    // version, flags, codec and sections keep CompactHeader's defaults.
    CompactHeader header;
    header.targetName = "new.bin";
    header.oldSize = old.size();
    header.oldDigest = FileDigest(old.data(), old.size());
    header.newSize = newSize;
    header.newDigest = FileDigest(newFile.data(), newFile.size());
    return header;
}

// A patch of the first version made by hand from raw section streams, packed as its
// makers packed them.
struct Handmade {
    // Raw streams before packing: literal runs, segment lengths, segment sources, differences and
    // literal bytes.
    Bytes runs, lengths, sources, differences, literals;
    std::uint64_t newSize = 0;
    Bytes newFile;  // for the digest

    Bytes Build(const Bytes& old) const {
        CompactHeader header = HandmadeHeader(old, newFile, newSize);
        // The numbers in one stream, as the maker packs them.
        const Bytes numbers = testing::Cat({runs, lengths, sources});
        // Only the first slot gets packed bytes, the three number streams in one; the lengths and
        // sources slots carry no packed data, only their raw sizes, as Version1Header writes them.
        const Bytes* raw[] = {&runs, &lengths, &sources, &differences, &literals};
        const Bytes* streams[] = {&numbers, nullptr, nullptr, &differences, &literals};
        // The first version makes PutTogether write the header in that layout with its two digests
        // instead of a sealed version 2 header.
        header.version = kCompactVersionLzmaNumbers;
        testing::CompactParts parts{header, {}};
        NullProgressSink sink;
        for (std::size_t k = 0; k < kSectionCount; ++k) {
            SectionEntry entry;
            entry.kind = static_cast<SectionKind>(k + 1);
            if (streams[k] != nullptr) {
                Bytes packed;
                // PackSection is given `entry`, whose coder and packed size Version1Header then
                // writes; packed streams are appended one after another in kind order.
                EXPECT_EQ(PackSection(*streams[k], {}, CoderSettings{}, 1u << 20, entry, packed, sink, 0, 1),
                          PackOutcome::Packed);
                parts.body.insert(parts.body.end(), packed.begin(), packed.end());
            }
            // The raw size is set for every kind, including the lengths and sources that have no
            // packed bytes of their own.
            entry.rawSize = raw[k]->size();
            parts.header.sections.push_back(entry);
        }
        return testing::PutTogether(parts);
    }
};

// Patches of the first version are still applied, and refused where damaged.
TEST(CompactReader, RefusesVersion1SectionsThatDoNotFitTogether) {
    const Bytes old = testing::Range(100, 0, 255, 4);
    const Bytes expected = HandmadeNewFile(old);
    Handmade good;
    // Three runs for two segments: two literals before the first segment, none before the second,
    // and a final empty run.
    good.runs = {2, 0, 0};
    // Each length is doubled, with the low bit marking a segment with differences: 21 is a 10-byte
    // segment with them, 10 a 5-byte one without.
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
    // 41 zigzags to -21, which from 20 gives -1; 200 gives +100, a segment starting at the old
    // file's end. The ten-byte number has nine continuation bytes of seven bits each, 63 bits, so
    // the closing 0x02 sets bit 64.
    const Case cases[] = {
        {"a source before the old file", [](Handmade& h) { h.sources[1] = 41; }, "outside the old file"},
        {"a segment past the old file's end", [](Handmade& h) { h.sources[0] = 200; }, "outside the old file"},
        {"a segment of length 0", [](Handmade& h) { h.lengths[1] = 0; }, "outside the old file"},
        {"a literal run past the new size", [](Handmade& h) { h.runs[0] = 100; }, "makes more than the new file"},
        {"a number left over", [](Handmade& h) { h.sources.push_back(0); }, "commands does not unpack"},
        {"the lengths end early", [](Handmade& h) { h.lengths.pop_back(); }, "commands does not unpack"},
        {"differences left over", [](Handmade& h) { h.differences.push_back(0); h.differences.push_back(9); },
         "differences does not unpack"},
        {"differences missing", [](Handmade& h) { h.differences.resize(2); }, "differences does not unpack"},
        {"a literal byte too many", [](Handmade& h) { h.literals.push_back('c'); }, "literals does not unpack"},
        {"a number of more than 64 bits",
         [](Handmade& h) { h.runs = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02}; },
         "commands does not unpack"},
        {"another new file", [](Handmade& h) { h.literals[0] = 'A'; }, "result does not match"},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh copy of the good patch, so changes do not pile up.
        Handmade h = good;
        c.change(h);
        const std::string refusal = Refusal(h.Build(old), old);
        EXPECT_NE(refusal.find(c.expected), std::string::npos) << c.what << ": " << refusal;
    }
}

// A patch made by hand from commands, range coded as the maker codes them.
struct HandmadeCommands {
    struct Step {
        std::uint64_t run = 0;
        CommandSegment segment;  // length 0: none (the last step)
    };
    std::vector<Step> steps;
    bool extraRun = false;  // one more literal run after the last step
    Bytes differences, literals;
    Bytes newFile;

    Bytes Build(const Bytes& old) const {
        // The commands are range coded but not packed: their bytes go into the body as the first
        // section, with packedSize equal to their count.
        Bytes commands;
        CommandEncoder encoder(commands);
        for (const Step& step : steps) {
            encoder.Run(step.run);
            // A step whose segment has length 0 writes only its run, which is how the closing run
            // after the last segment is encoded.
            if (step.segment.length != 0) encoder.Segment(step.segment);
        }
        // A run with no segment after it is one command more than the new file needs.
        if (extraRun) encoder.Run(0);
        encoder.Finish();
        testing::CompactParts parts;
        CompactHeader& header = parts.header;
        header = HandmadeHeader(old, newFile, newFile.size());
        // Every kind gets an entry, in kind order, before any sizes are filled, since entries are
        // found by kind minus one.
        header.sections.resize(kSectionCount);
        for (std::size_t k = 0; k < kSectionCount; ++k) header.sections[k].kind = static_cast<SectionKind>(k + 1);
        header.sections[0].packedSize = commands.size();
        parts.body = commands;
        NullProgressSink sink;
        for (const auto& [kind, raw] : {std::pair{SectionKind::Differences, &differences},
                                        std::pair{SectionKind::Literals, &literals}}) {
            // An empty stream is not packed, and its entry keeps a zero packed size.
            if (raw->empty()) continue;
            Bytes packed;
            SectionEntry& entry = header.sections[static_cast<std::size_t>(kind) - 1];
            EXPECT_EQ(PackSection(*raw, {}, CoderSettings{}, 1u << 20, entry, packed, sink, 0, 1), PackOutcome::Packed);
            parts.body.insert(parts.body.end(), packed.begin(), packed.end());
        }
        return testing::PutTogether(parts);
    }
};

TEST(CompactReader, RefusesCommandsThatDoNotFitTogether) {
    const Bytes old = testing::Range(100, 0, 255, 4);
    const Bytes expected = HandmadeNewFile(old);
    HandmadeCommands good;
    // Moves count from where the previous segment ended: +10 from 0 copies old[10..20) with
    // differences, then 20 back from 20 copies old[0..5); the last step is the closing run.
    good.steps = {{2, {10, true, 10, false}}, {0, {5, false, 20, true}}, {0, {}}};
    good.differences = {2, 1, 6, 0};
    good.literals = {'a', 'b'};
    good.newFile = expected;
    ASSERT_EQ(testing::ApplyCompact(good.Build(old), old), expected);

    struct Case {
        const char* what;
        void (*change)(HandmadeCommands&);
        std::string expected;
    };
    // A backward move of 21 from 20 lands at -1. A forward move to 95 makes the 10-byte segment
    // end at 105, past the 100-byte old file. Keeping only the first step leaves the decoder short
    // of commands.
    const Case cases[] = {
        {"a source before the old file", [](HandmadeCommands& h) { h.steps[1].segment.moveMagnitude = 21; },
         "outside the old file"},
        {"a segment past the old file's end", [](HandmadeCommands& h) { h.steps[0].segment.moveMagnitude = 95; },
         "outside the old file"},
        {"a literal run past the new size", [](HandmadeCommands& h) { h.steps[0].run = 100; },
         "makes more than the new file"},
        {"a command left over", [](HandmadeCommands& h) { h.extraRun = true; }, "commands does not unpack"},
        {"the commands end early",
         [](HandmadeCommands& h) { h.steps.resize(1); },
         "the patch is damaged"},
        {"differences left over", [](HandmadeCommands& h) { h.differences.insert(h.differences.end(), {0, 9}); },
         "differences does not unpack"},
        {"differences missing", [](HandmadeCommands& h) { h.differences.resize(2); }, "differences does not unpack"},
        {"a literal byte too many", [](HandmadeCommands& h) { h.literals.push_back('c'); }, "literals does not unpack"},
        {"another new file", [](HandmadeCommands& h) { h.literals[0] = 'A'; }, "result does not match"},
    };
    for (const Case& c : cases) {
        HandmadeCommands h = good;
        c.change(h);
        const std::string refusal = Refusal(h.Build(old), old);
        EXPECT_NE(refusal.find(c.expected), std::string::npos) << c.what << ": " << refusal;
    }
}

TEST(CompactReader, EveryFlippedBitAndEveryCutIsRefused) {
    const SmallPair pair;
    const Bytes good = testing::MakeCompact(pair.old, pair.neu);
    std::size_t applied = 0;
    // Each bit is flipped once on a fresh copy; the count of flips that still apply must stay
    // zero.
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        Bytes p = good;
        p[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        if (testing::ApplyCompact(p, pair.old).has_value()) ++applied;
    }
    EXPECT_EQ(applied, 0u) << "of " << good.size() * 8 << " flipped bits";
    // Every strict prefix, down to the empty patch, must be refused; the full length is not tried.
    for (std::size_t length = 0; length < good.size(); ++length) {
        const Bytes p(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(testing::ApplyCompact(p, pair.old).has_value()) << "cut to " << length << " bytes";
    }
}

// Refuses every write, so the replay has to stop at the first one.
class RefusingSink final : public ByteSink {
public:
    bool Write(const std::uint8_t*, std::size_t) override { return false; }
};

TEST(CompactReader, ASinkThatFailsStopsTheReplay) {
    const SmallPair pair;
    const Bytes patch = testing::MakeCompact(pair.old, pair.neu);
    CompactHeader header;
    // The order a caller follows: read the header, match the old file against it, then replay into
    // a sink.
    ASSERT_EQ(ReadCompactHeader(patch.data(), patch.size(), header), CompactError::None);
    ASSERT_TRUE(OldFileMatches(header, pair.old.data(), pair.old.size()));
    RefusingSink sink;
    const CompactReplayResult result = ReplayCompact(patch.data(), header, pair.old.data(), pair.old.size(), sink);
    // Nothing is counted as output when the first write fails.
    EXPECT_EQ(result.error, CompactReplayError::SinkFailed);
    EXPECT_EQ(result.outputSize, 0u);
}

TEST(CompactReader, AFirstFormatReaderTakesItForNoPatch) {
    const SmallPair pair;
    const Bytes patch = testing::MakeCompact(pair.old, pair.neu);
    std::vector<std::uint8_t> out;
    std::string error;
    // The first format's reader refuses the compact patch by its header while IsCompactPatch
    // recognizes it, so the two formats can be told apart before a reader is chosen.
    EXPECT_FALSE(ApplyPatchToBuffer(patch.data(), patch.size(), pair.old.data(), pair.old.size(), out, &error));
    EXPECT_EQ(error, "the header is not that of a patch file");
    EXPECT_TRUE(IsCompactPatch(patch.data(), patch.size()));
}

}  // namespace
}  // namespace engine::compact
