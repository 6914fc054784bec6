// Fuzz target of the compact maker's round trip: makes a compact patch for a pair of
// files built from the input and checks that the reader turns the old file into the
// new one. The input is read as by the --best round trip: two bytes giving the old
// file's length, the old file, then a program that builds the new file from pieces of
// the old one (moves, duplications, deletions) and new bytes:
//   op byte with bit 0 clear: copy; two bytes of offset into the old file and one of
//       length follow; the length is scaled by bits 1-3 of the op byte
//   op byte with bit 0 set: (op >> 1) + 1 literal bytes follow; bit 7 set: instead,
//       the next copy has one byte in eight changed (a shifted address)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/compact/CompactPatch.h"
#include "engine/creation/ProgressSink.h"
#include "engine/format/CompactReplay.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

std::vector<std::uint8_t> BuildNew(const std::vector<std::uint8_t>& old, const std::uint8_t* p, std::size_t n) {
    std::vector<std::uint8_t> out;
    std::size_t k = 0;
    bool changeNext = false;
    while (k < n) {
        const std::uint8_t op = p[k++];
        if ((op & 1) == 0) {
            if (n - k < 3 || old.empty()) break;
            const std::size_t from = (p[k] | p[k + 1] << 8) % old.size();
            const std::size_t length = (static_cast<std::size_t>(p[k + 2]) + 1) * (((op >> 1) & 7) + 1);
            k += 3;
            const std::size_t end = std::min(old.size(), from + length);
            const std::size_t at = out.size();
            out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(from),
                       old.begin() + static_cast<std::ptrdiff_t>(end));
            if (changeNext) {
                for (std::size_t j = at + 3; j < out.size(); j += 8) out[j] = static_cast<std::uint8_t>(out[j] + op);
                changeNext = false;
            }
        } else if ((op & 0x80) != 0) {
            changeNext = true;
        } else {
            const std::size_t length = std::min<std::size_t>((op >> 1) + 1, n - k);
            out.insert(out.end(), p + k, p + k + length);
            k += length;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t oldLength = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
    const std::vector<std::uint8_t> old(data + 2, data + 2 + oldLength);
    const std::vector<std::uint8_t> neu = BuildNew(old, data + 2 + oldLength, size - 2 - oldLength);

    engine::NullProgressSink sink;
    const engine::compact::CompactPatch made =
        engine::compact::MakeCompactPatch({old.data(), old.size(), neu.data(), neu.size()}, "new.bin", sink);
    Require(!made.cancelled && !made.noMemory && !made.bytes.empty());
    std::vector<std::uint8_t> out;
    std::string error;
    Require(engine::ApplyCompactToBuffer(made.bytes.data(), made.bytes.size(), old.data(), old.size(), out, &error));
    Require(out == neu);
    return 0;
}
