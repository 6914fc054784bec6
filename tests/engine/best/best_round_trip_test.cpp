// --best patches of generated pairs of every kind of edit, and of edge-case files,
// replayed through the patcher's own replay (with its strict checks) and through a
// reader written straight from the format; the same inputs always give the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/best/BestRun.h"
#include "testing/engine/GeneratedPairs.h"
#include "testing/engine/PlainReader.h"
#include "engine/format/Replay.h"

namespace engine::best {
namespace {

using engine::testing::Content;
using engine::testing::Edit;
using engine::testing::PairRecipe;
using testing::Bytes;

// Checks one pair by round trip: the --best image must replay to the new file both through the
// patcher's strict replay and through the plain reader written from the format, and a second
// MakeBest on the same inputs must give the same image. Each ASSERT ends this helper at the first
// failure, and every message starts with the case's description.
void ExpectRoundTrip(const Bytes& old, const Bytes& neu, const std::string& what) {
    const Bytes image = testing::MakeBest(old, neu);
    std::vector<std::uint8_t> out;
    std::string error;
    // Whatever error text the replay leaves is printed after the case's description.
    ASSERT_TRUE(ApplyPatchToBuffer(image.data(), image.size(), old.data(), old.size(), out, &error))
        << what << ": " << error;
    ASSERT_TRUE(out == neu) << what << ": the replay differs from the new file";
    const auto plain = testing::PlainReplay(image, old);
    ASSERT_TRUE(plain.has_value()) << what << ": the plain reader refuses the patch";
    ASSERT_TRUE(*plain == neu) << what << ": the plain reader makes another file";
    // Byte-for-byte comparison of two independent runs; any difference between them fails the
    // case.
    ASSERT_TRUE(testing::MakeBest(old, neu) == image) << what << ": a second run differs";
}

TEST(BestRoundTrip, GeneratedPairsOfEveryEdit) {
    const Edit edits[] = {Edit::None,  Edit::Insertions, Edit::Deletions, Edit::InPlace,  Edit::Moves,
                          Edit::Mixed, Edit::Truncate,   Edit::Append,    Edit::Unrelated};
    // Each pair takes the next seed, so no two pairs share one, yet every run of the test makes
    // the same pairs.
    std::uint32_t seed = 1;
    // Ten sizes, three contents and nine edits give 10 × 3 × 9 = 270 pairs, from empty files up to
    // 1 << 20 bytes.
    for (std::size_t size : {0, 1, 2, 7, 8, 9, 100, 4096, 65536, 1 << 20}) {
        for (Content content : {Content::Random, Content::Text, Content::Sparse}) {
            for (Edit edit : edits) {
                // The fourth field is 300 below 10000 bytes and 4096 above: a 4096-byte pair gets
                // 300, a 65536-byte pair 4096.
                const PairRecipe recipe{size, content, edit, std::size_t{size < 10000 ? 300u : 4096u}, seed++};
                const engine::testing::GeneratedPair pair = engine::testing::MakePair(recipe);
                ExpectRoundTrip(pair.oldData, pair.newData, engine::testing::Describe(recipe));
            }
        }
    }
}

TEST(BestRoundTrip, EdgeCaseFiles) {
    const Bytes a = testing::Range(50000, 0, 255, 7);
    const Bytes text = engine::testing::MakeContent(Content::Text, 50000, 8);
    // The zeros are longer than a, so the last two cases put long runs next to, and around, varied
    // data.
    const Bytes zeros(70000, 0);
    struct Case {
        const char* what;
        Bytes old, neu;
    };
    const Case cases[] = {
        {"empty to one byte", {}, {1}},
        {"one byte to empty", {1}, {}},
        {"shifted by one byte", a, testing::Slice(a, 1, a.size())},
        {"one byte in front", a, testing::Cat({{9}, a})},
        {"the file with itself", a, a},
        {"reordered blocks", a,
         testing::Cat({testing::Slice(a, 30000, 50000), testing::Slice(a, 10000, 30000), testing::Slice(a, 0, 10000)})},
        {"duplicated many times", testing::Slice(a, 0, 3000),
         testing::Cat({testing::Slice(a, 0, 3000), testing::Slice(a, 0, 3000), testing::Slice(a, 1000, 2000),
                       testing::Slice(a, 0, 3000)})},
        {"text with its halves swapped", text,
         testing::Cat({testing::Slice(text, 25000, 50000), testing::Slice(text, 0, 25000)})},
        {"long runs of zeros", zeros, testing::Cat({testing::Slice(zeros, 0, 100), {1, 2, 3}, zeros})},
        {"runs against data", a, testing::Cat({zeros, a, zeros})},
    };
    for (const Case& c : cases) ExpectRoundTrip(c.old, c.neu, c.what);
}

// Pairs of 2 to 8 MiB, larger than any in the generated sweep, each with its own seed.
TEST(BestRoundTrip, LargerPairs) {
    const PairRecipe recipes[] = {
        {6 << 20, Content::Random, Edit::Mixed, 65536, 101},
        {3 << 20, Content::Text, Edit::Mixed, 16384, 102},
        {2 << 20, Content::Sparse, Edit::Moves, 8192, 103},
        {8 << 20, Content::Random, Edit::Moves, 1 << 20, 104},  // both indexes hold every second position only
    };
    for (const PairRecipe& recipe : recipes) {
        const engine::testing::GeneratedPair pair = engine::testing::MakePair(recipe);
        ExpectRoundTrip(pair.oldData, pair.newData, engine::testing::Describe(recipe));
    }
}

}  // namespace
}  // namespace engine::best
