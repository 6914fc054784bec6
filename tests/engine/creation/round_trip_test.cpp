// Round trips through the same replay as the patcher, for generated pairs of every
// kind of edit; determinism; and whole images made with the fast kernels against
// images made with the literal loops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/creation/EngineRun.h"
#include "testing/engine/GeneratedPairs.h"
#include "testing/engine/LiteralKernels.h"
#include "engine/format/Replay.h"

namespace engine {
namespace {

using testing::Bytes;
using testing::Content;
using testing::Edit;
using testing::PairRecipe;

std::vector<PairRecipe> Table(std::vector<std::size_t> sizes, std::vector<Content> contents) {
    std::vector<PairRecipe> recipes;
    const Edit edits[] = {Edit::None,  Edit::Insertions, Edit::Deletions, Edit::InPlace,  Edit::Moves,
                          Edit::Mixed, Edit::Truncate,   Edit::Append,    Edit::Unrelated};
    std::uint32_t seed = 1;
    for (std::size_t size : sizes) {
        for (Content content : contents) {
            for (Edit edit : edits) {
                recipes.push_back({size, content, edit, std::size_t{size < 10000 ? 300u : 4096u}, seed++});
            }
        }
    }
    return recipes;
}

void ExpectRoundTrip(const testing::GeneratedPair& pair, const Bytes& image, const std::string& what) {
    std::vector<std::uint8_t> out;
    std::string error;
    ASSERT_TRUE(ApplyPatchToBuffer(image.data(), image.size(), pair.oldData.data(), pair.oldData.size(), out, &error))
        << what << ": " << error;
    ASSERT_TRUE(out == pair.newData) << what << ": replay differs from the new file";
}

TEST(RoundTrip, GeneratedPairsReplayToTheNewFile) {
    for (const PairRecipe& recipe : Table({0, 1, 2, 5, 100, 4096, 65536, 1 << 20}, {Content::Random, Content::Text, Content::Sparse})) {
        const testing::GeneratedPair pair = testing::MakePair(recipe);
        for (bool slow : {false, true}) {
            if (slow && recipe.size > 65536) continue;  // see the next test
            const std::string what = testing::Describe(recipe) + (slow ? " slow" : "");
            const PatchImage made = testing::RunMake(pair.oldData, pair.newData, slow);
            ASSERT_FALSE(made.cancelled);
            const Bytes image = testing::ImageBytes(made);
            ExpectRoundTrip(pair, image, what);
            // The same inputs give the same bytes.
            ASSERT_TRUE(testing::ImageBytes(testing::RunMake(pair.oldData, pair.newData, slow)) == image) << what;
        }
    }
}

TEST(RoundTrip, LargerPairs) {
    // The slow mode scans up to 131070 old positions for every position of a literal
    // block whose words are in the old file, so its pairs are kept smaller.
    struct Case {
        PairRecipe recipe;
        bool slow;
    };
    const Case cases[] = {
        {{6 << 20, Content::Random, Edit::Mixed, 65536, 101}, false},
        {{3 << 20, Content::Text, Edit::Mixed, 16384, 102}, false},
        {{1 << 20, Content::Text, Edit::Mixed, 16384, 103}, true},
        {{256 << 10, Content::Random, Edit::Moves, 8192, 104}, true},
        {{1 << 20, Content::Sparse, Edit::Insertions, 8192, 105}, true},
    };
    for (const Case& c : cases) {
        const testing::GeneratedPair pair = testing::MakePair(c.recipe);
        const PatchImage made = testing::RunMake(pair.oldData, pair.newData, c.slow);
        ExpectRoundTrip(pair, testing::ImageBytes(made), testing::Describe(c.recipe) + (c.slow ? " slow" : ""));
    }
}

TEST(RoundTrip, FastKernelsMakeTheSameImagesAsTheLiteralLoops) {
    // Both passes in full, with each set of kernels; MakePatchImage's choice (which may
    // stop the second pass early) must equal choosing between the full passes.
    for (const PairRecipe& recipe : Table({3, 64, 1000, 20000}, {Content::Random, Content::Text, Content::Sparse})) {
        const testing::GeneratedPair pair = testing::MakePair(recipe);
        for (bool slow : {false, true}) {
            const std::string what = testing::Describe(recipe) + (slow ? " slow" : "");
            for (StreamForm form : {StreamForm::Typed, StreamForm::Alternating}) {
                const char* formName = form == StreamForm::Typed ? " typed" : " alternating";
                const Bytes literal =
                    testing::RunPass(pair.oldData, pair.newData, form, slow, testing::LiteralScanKernels());
                ASSERT_TRUE(testing::RunPass(pair.oldData, pair.newData, form, slow) == literal) << what << formName;
                ASSERT_TRUE(testing::RunPass(pair.oldData, pair.newData, form, slow, PortableScanKernels()) == literal)
                    << what << formName << " portable";
            }
            PassResult typedResult;
            const Bytes typed =
                testing::RunPass(pair.oldData, pair.newData, StreamForm::Typed, slow, FastScanKernels(), &typedResult);
            Bytes expected = typed;
            if (pair.oldData.size() == pair.newData.size() || !typedResult.usedOneWayCommand) {
                const Bytes alternating = testing::RunPass(pair.oldData, pair.newData, StreamForm::Alternating, slow);
                if (alternating.size() <= typed.size()) expected = alternating;
            }
            // Only the target name differs: RunPass stores "new.bin" as RunMake does.
            ASSERT_TRUE(testing::ImageBytes(testing::RunMake(pair.oldData, pair.newData, slow)) == expected) << what;
        }
    }
}

}  // namespace
}  // namespace engine
