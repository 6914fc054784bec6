// compact-apply OLD PATCH OUT: applies a compact patch with the engine's replay, the
// new file streamed to OUT as it is made, and checks the result against the patch.
// For benchmarks of the apply side (time and memory) next to the peers' appliers.
// Exit status 0 when OUT is the verified new file; otherwise OUT is removed.
#include <cstdio>
#include <string>

#include "engine/format/CompactHeader.h"
#include "engine/format/CompactReplay.h"
#include "support/ByteBlock.h"
#include "support/WholeFileRead.h"

namespace {

class FileSink final : public engine::ByteSink {
public:
    explicit FileSink(std::FILE* file) : file_(file) {}
    bool Write(const std::uint8_t* data, std::size_t size) override {
        return std::fwrite(data, 1, size, file_) == size;
    }

private:
    std::FILE* file_;
};

int Fail(const std::string& text) {
    std::fprintf(stderr, "compact-apply: %s\n", text.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Fail("usage: compact-apply OLD PATCH OUT");
    support::ByteBlock old;
    support::ByteBlock patch;
    const support::WholeFileResult oldRead = support::ReadWholeFile(argv[1], old);
    const support::WholeFileResult patchRead = support::ReadWholeFile(argv[2], patch);
    if (oldRead.error != support::WholeFileError::None) return Fail(std::string("cannot read ") + argv[1]);
    if (patchRead.error != support::WholeFileError::None) return Fail(std::string("cannot read ") + argv[2]);
    const std::size_t oldSize = static_cast<std::size_t>(oldRead.size);
    const std::size_t patchSize = static_cast<std::size_t>(patchRead.size);

    engine::CompactHeader header;
    const engine::CompactError error = engine::ReadCompactHeader(patch.data(), patchSize, header);
    if (error != engine::CompactError::None) return Fail(engine::CompactErrorText(error));
    if (!engine::OldFileMatches(header, old.data(), oldSize)) return Fail("the old file is not the one of the patch");
    std::FILE* out = std::fopen(argv[3], "wb");
    if (out == nullptr) return Fail(std::string("cannot create ") + argv[3]);
    FileSink sink(out);
    const engine::CompactReplayResult result = engine::ReplayCompact(patch.data(), header, old.data(), oldSize, sink);
    const bool closed = std::fclose(out) == 0;
    if (!result.Ok() || !closed) {
        std::remove(argv[3]);
        return Fail(result.Ok() ? "cannot write the new file" : engine::CompactReplayErrorText(result));
    }
    return 0;
}
