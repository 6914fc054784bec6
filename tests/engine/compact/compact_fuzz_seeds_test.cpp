// Every seed of the compact reader's fuzz corpus is a patch the reader applies in full
// to the old file stored in front of it, so that the fuzzer starts from inputs that
// reach every step of the replay; a change of the format that leaves them behind
// shows here (fuzz/make-compact-seeds makes them anew).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/engine/compact/CompactRun.h"

namespace engine::compact {
namespace {

TEST(CompactFuzzCorpus, EverySeedApplies) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(COMPACT_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const testing::Bytes input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GE(input.size(), 2u) << entry.path();
        const std::size_t oldLength = input[0] | input[1] << 8;
        ASSERT_LE(oldLength + 2, input.size()) << entry.path();
        const testing::Bytes old(input.begin() + 2, input.begin() + 2 + static_cast<std::ptrdiff_t>(oldLength));
        const testing::Bytes patch(input.begin() + 2 + static_cast<std::ptrdiff_t>(oldLength), input.end());
        std::string error;
        EXPECT_TRUE(testing::ApplyCompact(patch, old, &error).has_value()) << entry.path() << ": " << error;
        ++seeds;
    }
    EXPECT_GT(seeds, 0) << "no seeds in " << COMPACT_FUZZ_CORPUS;
}

}  // namespace
}  // namespace engine::compact
