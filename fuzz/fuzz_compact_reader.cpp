// Fuzz target of the compact patch reader: header, section table, unpacking and
// replay. Input: two bytes giving the old file's length, the old file, then the patch.
// The input is run as it is, and once more with every digest of the header written
// anew to fit it (the old file's size and digest too), so that the fuzzer's changes
// reach the unpacking and the replay instead of stopping at a digest. Any read outside
// the input or the old file, a result other than the new file the header names, and
// any crash is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/format/CompactHeader.h"
#include "engine/format/CompactReplay.h"
#include "engine/format/Digest.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void Put64(std::uint8_t* p, std::uint64_t v) {
    for (int k = 0; k < 8; ++k) p[k] = static_cast<std::uint8_t>(v >> (8 * k));
}

std::uint64_t Get64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = v << 8 | p[k];
    return v;
}

// Writes the old file's size and digest, every section's digest and the header's
// digest to fit; leaves the patch as it is where its layout cannot be followed.
void Repair(std::vector<std::uint8_t>& p, const std::vector<std::uint8_t>& old) {
    const auto zero = std::find(p.begin(), p.end(), 0);
    if (zero == p.end()) return;
    const std::size_t fields = static_cast<std::size_t>(zero - p.begin()) + 1;
    if (p.size() - fields < 52) return;
    const std::size_t count = p[fields + 3];
    const std::size_t table = fields + 52;
    const std::size_t end = table + count * 26;
    if (p.size() < end + 8) return;
    Put64(p.data() + fields + 4, old.size());
    const engine::Digest128 digest = engine::FileDigest(old.data(), old.size());
    std::copy(digest.begin(), digest.end(), p.begin() + static_cast<std::ptrdiff_t>(fields + 12));
    std::uint64_t at = end + 8;
    for (std::size_t k = 0; k < count; ++k) {
        std::uint8_t* e = p.data() + table + k * 26;
        const std::uint64_t packed = Get64(e + 10);
        if (packed > p.size() - at) break;
        Put64(e + 18, engine::SectionDigest(p.data() + at, static_cast<std::size_t>(packed)));
        at += packed;
    }
    Put64(p.data() + end, engine::SectionDigest(p.data(), end));
}

void Apply(const std::vector<std::uint8_t>& patch, const std::vector<std::uint8_t>& old) {
    std::vector<std::uint8_t> out;
    if (!engine::ApplyCompactToBuffer(patch.data(), patch.size(), old.data(), old.size(), out, nullptr)) {
        Require(out.empty());
        return;
    }
    engine::CompactHeader header;
    Require(engine::ReadCompactHeader(patch.data(), patch.size(), header) == engine::CompactError::None);
    Require(out.size() == header.newSize);
    Require(engine::FileDigest(out.data(), out.size()) == header.newDigest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t oldLength = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
    // Exact-size copies, so that a read past their ends shows under the sanitizer.
    const std::vector<std::uint8_t> old(data + 2, data + 2 + oldLength);
    std::vector<std::uint8_t> patch(data + 2 + oldLength, data + size);
    Apply(patch, old);
    Repair(patch, old);
    Apply(patch, old);
    return 0;
}
