// Fuzz target of the default patch maker: for a pair of files built from the input,
// each pass of the difference search (the typed form, plain and slow, and the
// alternating form wherever the maker would use it) must write a patch that the
// patcher's replay turns into the new file exactly.
//
// Input: one flag byte (bit 0: also the slow mode), two bytes giving the old file's
// length, the old file, then the new file's bytes. New files are often the old one
// with small edits, so the input's last part is read as edits when the flag's bit 1
// is set: pairs of (offset, byte) written over a copy of the old file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/creation/DifferenceSearch.h"
#include "engine/creation/FingerprintIndex.h"
#include "engine/format/PatchFormat.h"
#include "engine/creation/ProgressSink.h"
#include "engine/format/Replay.h"
#include "support/ZMemoryStream.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// One pass; when complete, its image must replay to the new file.
engine::PassResult CheckPass(const engine::SearchInputs& inputs, engine::StreamForm form,
                             const std::vector<std::uint8_t>& old, const std::vector<std::uint8_t>& neu) {
    engine::NullProgressSink sink;
    support::ZMemoryStream image;
    const engine::PassResult result = engine::SearchDifferences(inputs, form, image, sink);
    Require(result.outcome == engine::PassOutcome::Complete);
    std::vector<std::uint8_t> out;
    std::string error;
    Require(engine::ApplyPatchToBuffer(image.Memory(), image.Size(), old.data(), old.size(), out, &error));
    Require(out == neu);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint8_t flags = data[0];
    const std::size_t oldLength = std::min<std::size_t>(data[1] | data[2] << 8, size - 3);
    const std::vector<std::uint8_t> old(data + 3, data + 3 + oldLength);
    const std::uint8_t* rest = data + 3 + oldLength;
    const std::size_t restSize = size - 3 - oldLength;
    std::vector<std::uint8_t> neu;
    if ((flags & 2) != 0 && !old.empty()) {
        neu = old;
        for (std::size_t k = 0; k + 1 < restSize; k += 2) neu[rest[k] * 7 % neu.size()] = rest[k + 1];
    } else {
        neu.assign(rest, rest + restSize);
    }

    const engine::FilePair files{old.data(), old.size(), neu.data(), neu.size()};
    engine::SearchInputs inputs;
    inputs.files = files;
    inputs.targetName = "new.bin";
    inputs.oldChecksum = engine::Checksum(old.data(), old.size());
    const engine::PassResult typed = CheckPass(inputs, engine::StreamForm::Typed, old, neu);
    // The maker writes the alternating form only for files of one size or a stream
    // without one-way commands; it is checked where it would be used.
    if (old.size() == neu.size() || !typed.usedOneWayCommand) {
        CheckPass(inputs, engine::StreamForm::Alternating, old, neu);
    }
    if ((flags & 1) != 0) {
        engine::FingerprintIndex index;
        engine::BuildFingerprintIndex(index, old.data(), old.size());
        inputs.slow = true;
        inputs.index = &index;
        CheckPass(inputs, engine::StreamForm::Typed, old, neu);
    }
    return 0;
}
