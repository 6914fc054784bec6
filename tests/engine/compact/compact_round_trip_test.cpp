// Compact patches of generated pairs of every kind of edit and content, and of edge
// cases, applied through the reader: the result is the new file, a second run makes
// the same bytes, and what the header says holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/compact/CompactRun.h"
#include "engine/compact/CompactPatch.h"
#include "engine/format/CompactHeader.h"
#include "testing/engine/GeneratedPairs.h"

namespace engine::compact {
namespace {

using engine::testing::Content;
using engine::testing::Edit;
using engine::testing::PairRecipe;
using testing::Bytes;

// Makes one patch and holds it to four rules: it is not empty, replaying it over old gives neu,
// making it again gives the same bytes, and its header reads without error with target name
// "new.bin" and both sizes. Each ASSERT ends the helper at the first broken rule, so later checks
// never run on a bad patch; `what` labels every message.
void ExpectRoundTrip(const Bytes& old, const Bytes& neu, const std::string& what) {
    const Bytes patch = testing::MakeCompact(old, neu);
    // Even two empty files must give a non-empty patch, since its header is read from it below.
    ASSERT_FALSE(patch.empty()) << what;
    std::string error;
    const auto out = testing::ApplyCompact(patch, old, &error);
    ASSERT_TRUE(out.has_value()) << what << ": " << error;
    ASSERT_TRUE(*out == neu) << what << ": the replay differs from the new file";
    // Comparing with the first run makes creation deterministic: the same pair must give the same
    // patch bytes.
    ASSERT_TRUE(testing::MakeCompact(old, neu) == patch) << what << ": a second run differs";
    CompactHeader header;
    ASSERT_EQ(ReadCompactHeader(patch.data(), patch.size(), header), CompactError::None) << what;
    EXPECT_EQ(header.targetName, "new.bin") << what;
    EXPECT_EQ(header.oldSize, old.size()) << what;
    EXPECT_EQ(header.newSize, neu.size()) << what;
}

TEST(CompactRoundTrip, GeneratedPairsOfEveryEdit) {
    const Edit edits[] = {Edit::None,  Edit::Insertions, Edit::Deletions, Edit::InPlace,  Edit::Moves,
                          Edit::Mixed, Edit::Truncate,   Edit::Append,    Edit::Unrelated};
    // Incremented once per recipe, so the 8 sizes × 3 contents × 9 edits give 216 pairs with seeds
    // 1 to 216, each different and each reproducible.
    std::uint32_t seed = 1;
    // 0 and 1 cover empty and one-byte files; 7, 8 and 9 sit either side of 8 bytes; the largest
    // is 64 KiB.
    for (std::size_t size : {0, 1, 7, 8, 9, 100, 4096, 65536}) {
        for (Content content : {Content::Random, Content::Text, Content::Sparse}) {
            for (Edit edit : edits) {
                // The fourth field is 300 below 10000 bytes and 4096 above: every size up to 4096
                // gets 300, and 65536 gets 4096.
                const PairRecipe recipe{size, content, edit, std::size_t{size < 10000 ? 300u : 4096u}, seed++};
                const engine::testing::GeneratedPair pair = engine::testing::MakePair(recipe);
                ExpectRoundTrip(pair.oldData, pair.newData, engine::testing::Describe(recipe));
            }
        }
    }
}

TEST(CompactRoundTrip, LargerPairs) {
    // Pairs of 3 MiB and 2 MiB, each with its own seed and a larger fourth field than the
    // generated pairs use.
    const PairRecipe recipes[] = {
        {3 << 20, Content::Random, Edit::Mixed, 65536, 101},
        {2 << 20, Content::Text, Edit::Mixed, 16384, 102},
        {2 << 20, Content::Sparse, Edit::Moves, 16384, 103},
    };
    for (const PairRecipe& recipe : recipes) {
        const engine::testing::GeneratedPair pair = engine::testing::MakePair(recipe);
        ExpectRoundTrip(pair.oldData, pair.newData, engine::testing::Describe(recipe));
    }
}

TEST(CompactRoundTrip, EdgeCases) {
    const Bytes a = testing::Range(50000, 0, 255, 7);
    const Bytes text = engine::testing::MakeContent(Content::Text, 50000, 8);
    const Bytes zeros(70000, 0);
    // Every byte of a stretch a little changed: one long segment with differences.
    Bytes shifted = a;
    // Adding 3 wraps in uint8_t, so 254 becomes 1; bytes 0, 7, 14 and so on change, and the six
    // between each pair stay equal.
    for (std::size_t k = 0; k < shifted.size(); k += 7) shifted[k] = static_cast<std::uint8_t>(shifted[k] + 3);
    struct Case {
        const char* what;
        Bytes old, neu;
    };
    // Lengths follow from the pieces: "duplicated many times" builds 10000 bytes from a 3000-byte
    // old file, and "runs against data" puts 70000 zeros on each side of a, 190000 bytes in all.
    const Case cases[] = {
        {"both empty", {}, {}},
        {"empty to one byte", {}, {1}},
        {"one byte to empty", {1}, {}},
        {"shifted by one byte", a, testing::Slice(a, 1, a.size())},
        {"one byte in front", a, testing::Cat({{9}, a})},
        {"the file with itself", a, a},
        {"changed every seventh byte", a, shifted},
        {"reordered blocks", a,
         testing::Cat({testing::Slice(a, 30000, 50000), testing::Slice(a, 10000, 30000), testing::Slice(a, 0, 10000)})},
        {"duplicated many times", testing::Slice(a, 0, 3000),
         testing::Cat({testing::Slice(a, 0, 3000), testing::Slice(a, 0, 3000), testing::Slice(a, 1000, 2000),
                       testing::Slice(a, 0, 3000)})},
        {"text with its halves swapped", text,
         testing::Cat({testing::Slice(text, 25000, 50000), testing::Slice(text, 0, 25000)})},
        {"long runs of zeros", zeros, testing::Cat({testing::Slice(zeros, 0, 100), {1, 2, 3}, zeros})},
        {"a difference after 300 equal zeros", zeros, testing::Cat({testing::Slice(zeros, 0, 300), {5}, zeros})},
        {"runs against data", a, testing::Cat({zeros, a, zeros})},
    };
    for (const Case& c : cases) ExpectRoundTrip(c.old, c.neu, c.what);
}

TEST(CompactRoundTrip, AChangedStretchIsCarriedAsDifferences) {
    // Addresses shifted all over a binary: most bytes equal, one in eight a little
    // changed. The patch names few segments and packs the differences to a fraction
    // of what literal bytes would take.
    const Bytes old = testing::Range(1 << 20, 0, 255, 3);
    Bytes neu = old;
    // Starting at 5 with step 8 changes 131072 of the 1048576 bytes, each by 0x10 modulo 256.
    for (std::size_t k = 5; k < neu.size(); k += 8) neu[k] = static_cast<std::uint8_t>(neu[k] + 0x10);
    const Bytes patch = testing::MakeCompact(old, neu);
    ASSERT_EQ(testing::ApplyCompact(patch, old), neu);
    CompactHeader header;
    ASSERT_EQ(ReadCompactHeader(patch.data(), patch.size(), header), CompactError::None);
    // The header's sections are indexed by kind minus one, so this reads the literal section's raw
    // size.
    EXPECT_LT(header.sections[static_cast<int>(SectionKind::Literals) - 1].rawSize, 1000u);
    // 20000 bytes is under 2% of the 1 MiB new file.
    EXPECT_LT(patch.size(), 20000u);
}

// Lets a run go on for the given number of Cancelled calls and cancels on every call after: with
// 2, calls one and two return false and the third returns true; with 0, the first call cancels. It
// counts every call, so asked() after a full run is the number of checks that run made.
class CancelAfter final : public ProgressSink {
public:
    explicit CancelAfter(int calls) : left_(calls) {}
    void ShowProgress(std::uint64_t, std::uint64_t) override {}
    void Pump() override {}
    bool Cancelled() override {
        ++asked_;
        return left_-- <= 0;
    }
    int asked() const { return asked_; }

private:
    int left_;
    int asked_ = 0;
};

TEST(CompactRoundTrip, ACancelStopsEveryPass) {
    const PairRecipe recipe{4 << 20, Content::Random, Edit::Mixed, 4096, 5};
    const engine::testing::GeneratedPair pair = engine::testing::MakePair(recipe);
    const FilePair files{pair.oldData.data(), pair.oldData.size(), pair.newData.data(), pair.newData.size()};
    // How many times a whole run asks, then a cancel at each of a few points of it:
    // in the index, in the search, in the packing.
    CancelAfter never(1 << 30);
    // This sink never cancels, so asked is how many checks a complete run makes; requiring more
    // than 10 keeps the four cut points below apart.
    ASSERT_FALSE(MakeCompactPatch(files, "new.bin", never).cancelled);
    const int asked = never.asked();
    ASSERT_GT(asked, 10);
    // With asked at 11, the cuts fall at 0, 2, 5 and 10, cancelling at the first, third, sixth and
    // eleventh check.
    for (int at : {0, asked / 4, asked / 2, asked - 1}) {
        CancelAfter sink(at);
        const CompactPatch made = MakeCompactPatch(files, "new.bin", sink);
        EXPECT_TRUE(made.cancelled) << "cancel at call " << at;
        // A cancelled run gives back no bytes at all, wherever it stopped.
        EXPECT_TRUE(made.bytes.empty()) << "cancel at call " << at;
    }
}

}  // namespace
}  // namespace engine::compact
