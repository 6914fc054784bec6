// Runs a fuzz target over saved inputs without the fuzzer, so that ctest replays every
// corpus with the ordinary compiler (and under the sanitizer build). Each argument is
// a file or a folder of files; the target aborts on a finding. An argument that holds
// no input at all fails the run, so a corpus that went missing is noticed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void RunOne(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(data.data(), data.size());
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        int inputs = 0;
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg)) {
                if (!entry.is_regular_file()) continue;
                RunOne(entry.path());
                ++inputs;
            }
        } else if (std::filesystem::is_regular_file(arg)) {
            RunOne(arg);
            inputs = 1;
        }
        if (inputs == 0) {
            std::fprintf(stderr, "%s: no inputs\n", argv[i]);
            return 1;
        }
        std::printf("%s: %d inputs replayed\n", argv[i], inputs);
    }
    return 0;
}
