// Every seed of the patch reader's fuzz corpus is a patch the replay accepts in full,
// so that the fuzzer starts from inputs that reach every step of the replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/format/Replay.h"
#include "testing/engine/PatternOldFile.h"

namespace engine {
namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzCorpus, EverySeedApplies) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_CORPUS)) {
        const std::vector<std::uint8_t> patch = ReadBytes(entry.path());
        PatchHeader header;
        ASSERT_EQ(ReadPatchHeader(patch.data(), patch.size(), header), HeaderError::None) << entry.path();
        const std::vector<std::uint8_t> old = engine::testing::OldFile(header.oldSize);
        std::vector<std::uint8_t> out;
        std::string error;
        EXPECT_TRUE(ApplyPatchToBuffer(patch.data(), patch.size(), old.data(), old.size(), out, &error))
            << entry.path() << ": " << error;
        ++seeds;
    }
    EXPECT_GT(seeds, 0) << "no seeds in " << FUZZ_CORPUS;
}

}  // namespace
}  // namespace engine
