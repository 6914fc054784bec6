// Runs the --best fuzz target over its saved inputs without the fuzzer, as a
// regression: the target aborts on any finding.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace engine::best {
namespace {

TEST(BestFuzzCorpus, TheTargetRunsOverTheSavedInputs) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(data.data(), data.size());
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no inputs in " << FUZZ_CORPUS;
}

}  // namespace
}  // namespace engine::best
