// Runs the fuzz target over the saved corpus without the fuzzer, as a regression, and
// checks that every seed is a patch the replay accepts in full.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Replay.h"
#include "fuzz/fuzz_old_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace engine {
namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzCorpus, SeedsApplyAndTheTargetRunsOverThem) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_CORPUS)) {
        const std::vector<std::uint8_t> patch = ReadBytes(entry.path());
        PatchHeader header;
        ASSERT_EQ(ReadPatchHeader(patch.data(), patch.size(), header), HeaderError::None) << entry.path();
        const std::vector<std::uint8_t> old = fuzz::OldFile(header.oldSize);
        std::vector<std::uint8_t> out;
        std::string error;
        EXPECT_TRUE(ApplyPatchToBuffer(patch.data(), patch.size(), old.data(), old.size(), out, &error))
            << entry.path() << ": " << error;
        LLVMFuzzerTestOneInput(patch.data(), patch.size());  // aborts on a finding
        ++seeds;
    }
    EXPECT_GT(seeds, 0) << "no seeds in " << FUZZ_CORPUS;
}

}  // namespace
}  // namespace engine
