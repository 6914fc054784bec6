// Fuzz target of the compact patch reader: header, section table, unpacking and
// replay. Input: two bytes giving the old file's length, the old file, then the patch.
// The input is run as it is, and once more with the header written anew around the
// body with every digest to fit (the old file's size and digest too), so that the fuzzer's changes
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

// Reads the header's fields as they stand, without any check but the end of the file.
class Fields {
public:
    Fields(const std::vector<std::uint8_t>& p, std::size_t at) : p_(p), at_(at) {}
    bool Byte(std::uint8_t& v) {
        if (at_ >= p_.size()) return false;
        v = p_[at_++];
        return true;
    }
    bool Bytes(std::uint8_t* out, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) {
            if (!Byte(out[k])) return false;
        }
        return true;
    }
    bool Number(std::uint64_t& v) {
        v = 0;
        for (unsigned shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return true;
        }
        return false;
    }
    std::size_t At() const { return at_; }

private:
    const std::vector<std::uint8_t>& p_;
    std::size_t at_;
};

// Writes the header anew with the old file's size and digest and the check of the
// whole patch to fit; leaves the patch as it is where its layout cannot be followed
// (and patches of the first version, whose digests only their makers wrote).
void Repair(std::vector<std::uint8_t>& p, const std::vector<std::uint8_t>& old) {
    const auto zero = std::find(p.begin(), p.end(), 0);
    if (zero == p.end() || !engine::IsCompactPatch(p.data(), p.size())) return;
    engine::CompactHeader h;
    h.targetName.assign(p.begin() + 8, zero);
    Fields f(p, static_cast<std::size_t>(zero - p.begin()) + 1);
    std::uint8_t streams = 0;
    std::uint64_t ignored = 0;
    h.sections.assign(engine::kSectionCount, engine::SectionEntry{});
    for (std::size_t k = 0; k < engine::kSectionCount; ++k) h.sections[k].kind = static_cast<engine::SectionKind>(k + 1);
    engine::SectionEntry* s = h.sections.data();
    bool ok = f.Byte(h.version) && h.version != engine::kCompactVersionLzmaNumbers && f.Byte(h.flags) &&
              f.Byte(h.codec) && f.Byte(streams) && f.Number(ignored) && f.Bytes(h.oldDigest.data(), 16) &&
              f.Number(h.newSize) && f.Bytes(h.newDigest.data(), 16) && f.Number(s[0].packedSize);
    for (std::size_t k = 3; ok && k < engine::kSectionCount; ++k) {
        if ((streams & 1u << (k - 3)) == 0) continue;
        ok = f.Byte(s[k].coder) && f.Number(s[k].rawSize) && f.Number(s[k].packedSize);
    }
    std::uint8_t check[4];
    if (!ok || !f.Bytes(check, sizeof check)) return;
    h.oldSize = old.size();
    h.oldDigest = engine::FileDigest(old.data(), old.size());
    const std::vector<std::uint8_t> body(p.begin() + static_cast<std::ptrdiff_t>(f.At()), p.end());
    p = engine::WriteCompactHeader(h);
    const std::size_t headerSize = p.size();
    p.insert(p.end(), body.begin(), body.end());
    engine::SealCompactPatch(p, headerSize);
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
