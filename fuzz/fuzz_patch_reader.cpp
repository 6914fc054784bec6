// Fuzz target of the patch reader: header, command decoding and replay. The input is a
// patch file; the old file is the pattern of testing/engine/PatternOldFile.h with the size the header
// asks for (capped). Any read outside the input or the old file, any disagreement
// between the stream check and the replay, and any crash is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/format/CommandReader.h"
#include "engine/format/PatchHeader.h"
#include "engine/format/Replay.h"
#include "testing/engine/PatternOldFile.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// Decodes command after command on its own: each must move forward and stay inside.
void DecodeAll(const std::uint8_t* data, std::size_t size, const engine::PatchHeader& header, std::uint32_t oldSize) {
    engine::CommandReader r = engine::StartCommandReader(header, size, oldSize);
    while (r.readPosition < size) {
        const std::size_t at = r.readPosition;
        const int type = engine::ReadCommand(r, data);
        if (type == engine::kBadCommand) {
            Require(r.error != engine::CommandError::None);
            return;
        }
        Require(type >= engine::Copy && type <= engine::ReplaceFrom);
        Require(r.readPosition > at && r.readPosition <= size);
        if (r.length == 0) return;
        if (type == engine::Insert || type == engine::Replace) {
            if (r.length > size - r.readPosition) return;
            r.readPosition += r.length;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PatchHeader header;
    if (engine::ReadPatchHeader(data, size, header) != engine::HeaderError::None) return 0;
    const std::uint32_t oldSize = header.oldSize < engine::testing::kLargestOldFile ? header.oldSize : engine::testing::kLargestOldFile;
    // An exact-size copy, so that a read past its end shows under the sanitizer.
    static const std::vector<std::uint8_t> pattern = engine::testing::OldFile(engine::testing::kLargestOldFile);
    const std::vector<std::uint8_t> old(pattern.begin(), pattern.begin() + oldSize);

    DecodeAll(data, size, header, oldSize);

    const engine::StreamResult check = engine::CheckStream(data, size, header, old.data(), oldSize);
    std::vector<std::uint8_t> out;
    engine::VectorSink sink(out);
    const engine::StreamResult replay = engine::ReplayStream(data, size, header, old.data(), oldSize, sink);
    Require(replay.error == check.error);
    Require(replay.commandAt == check.commandAt);
    Require(replay.outputSize == check.outputSize);
    Require(out.size() == replay.outputSize);

    std::vector<std::uint8_t> applied;
    if (engine::ApplyPatchToBuffer(data, size, old.data(), old.size(), applied, nullptr)) {
        Require(check.Ok());
        Require(applied == out);
    }
    return 0;
}
