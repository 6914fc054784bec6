/*
 * Replays a typed-form patch against an old file with a small cursor reader. The header is matched
 * and its size and checksum are checked against old. Each operation byte is then decoded and
 * copies from old, copies literal bytes from the patch, or moves the old position, until the patch
 * ends or a zero-length operation takes the rest as a tail. Any failed check returns nothing
 * rather than partial output.
 */
#include "testing/engine/PlainReader.h"

#include <cstring>

namespace engine::best::testing {

namespace {

class Reader {
public:
    Reader(const std::vector<std::uint8_t>& patch, std::size_t at) : p_(patch), at_(at) {}

    bool AtEnd() const { return at_ >= p_.size(); }
    std::size_t At() const { return at_; }
    void Advance(std::size_t n) { at_ += n; }

    bool Byte(std::uint8_t& b) {
        if (at_ >= p_.size()) return false;
        b = p_[at_++];
        return true;
    }

    // 7-bit groups, least significant first, added from bit `shift` on.
    bool Groups(unsigned shift, std::uint64_t& value) {
        for (;;) {
            std::uint8_t b;
            // A group that would start above bit 35 fails, so at most five groups are read from a
            // shift of 1 or 5, and the sum must still fit 32 bits.
            if (!Byte(b) || shift > 35) return false;
            value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return value <= 0xFFFFFFFFu;
            shift += 7;
        }
    }

private:
    const std::vector<std::uint8_t>& p_;
    std::size_t at_;
};

// p[3] is widened before its shift so that a top byte of 0x80 or more is not shifted into the sign
// of an int.
std::uint32_t Le32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }

}  // namespace

std::optional<std::vector<std::uint8_t>> PlainReplay(const std::vector<std::uint8_t>& patch,
                                                     const std::vector<std::uint8_t>& old) {
    // Header: "Patch1.0", 13 (typed form), the name, 0, old size, old checksum.
    const void* zero = std::memchr(patch.data(), 0, patch.size());
    if (zero == nullptr) return std::nullopt;
    const std::size_t text = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - patch.data());
    // The name lies between the 9 fixed bytes and the zero; after the zero come 8 bytes, old size
    // and checksum, both little-endian.
    if (text < 9 || std::memcmp(patch.data(), "Patch1.0", 8) != 0 || patch[8] != 13) return std::nullopt;
    if (patch.size() < text + 9) return std::nullopt;
    std::uint32_t sum = 0;
    // Rotate left by one, then add the byte, modulo 2^32: old bytes 1, 2 give 1, then 2 + 2 = 4.
    for (std::uint8_t b : old) sum = ((sum << 1) | (sum >> 31)) + b;
    if (Le32(&patch[text + 1]) != old.size() || Le32(&patch[text + 5]) != sum) return std::nullopt;

    Reader r(patch, text + 9);
    std::vector<std::uint8_t> out;
    // A first byte whose top two bits repeat this type is read as extended; 255 matches no two-bit
    // value, so it forces the next byte to be ordinary.
    int lastOrdinary = -1;
    std::uint64_t position = 0;  // in the old file
    auto fromOld = [&](std::uint64_t from, std::uint64_t length) {
        if (from + length > old.size()) return false;
        out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(from),
                   old.begin() + static_cast<std::ptrdiff_t>(from + length));
        return true;
    };
    auto literal = [&](std::uint64_t length) {
        if (length > patch.size() - r.At()) return false;
        out.insert(out.end(), patch.begin() + static_cast<std::ptrdiff_t>(r.At()),
                   patch.begin() + static_cast<std::ptrdiff_t>(r.At() + length));
        r.Advance(length);
        return true;
    };
    while (!r.AtEnd()) {
        std::uint8_t first;
        r.Byte(first);
        const int high = first >> 6;
        std::uint64_t length = 0;
        int type;
        std::uint64_t source = 0;
        if (high != lastOrdinary) {
            // Ordinary: type in bits 7-6, length bits 0-4, bit 5: more length follows.
            type = high;
            length = first & 0x1F;
            if ((first & 0x20) != 0 && !r.Groups(5, length)) return std::nullopt;
            lastOrdinary = type;
        } else {
            // Extended: bit 5 ReplaceFrom, bits 4-3 offset mode, bit 2 next is ordinary,
            // bit 1 offset bit 0, bit 0 length bit 0; then offset and length groups.
            if ((first & 0x04) != 0) lastOrdinary = 255;
            type = (first & 0x20) != 0 ? 5 : 4;
            // Bits 1 and 0 are the lowest bits of offset and length, so their groups start at bit
            // 1: with bit 1 set and a group byte 0x02, the offset is 1 | 2 << 1 = 5.
            std::uint64_t value = (first >> 1) & 1;
            length = first & 1;
            if (!r.Groups(1, value) || !r.Groups(1, length)) return std::nullopt;
            // Mode 0 counts forward from the old position, 1 backward but not before the start, 2
            // from the old file's start, 3 back from its end.
            switch ((first >> 3) & 3) {
                case 0: source = position + value; break;
                case 1:
                    if (value > position) return std::nullopt;
                    source = position - value;
                    break;
                case 2: source = value; break;
                default:
                    if (value > old.size()) return std::nullopt;
                    source = old.size() - value;
                    break;
            }
        }
        if (length == 0) {
            // The tail: the rest of the patch, as it stands.
            if (!literal(patch.size() - r.At())) return std::nullopt;
            break;
        }
        bool ok = true;
        // Types 0 and 5 copy from old and advance the position, 1 inserts patch bytes, 2 skips old
        // bytes, 3 replaces them with patch bytes, and 4 copies from old without advancing.
        switch (type) {
            case 0: ok = fromOld(position, length); position += length; break;
            case 1: ok = literal(length); break;
            case 2: position += length; break;
            case 3: ok = literal(length); position += length; break;
            case 4: ok = fromOld(source, length); break;
            default: ok = fromOld(source, length); position += length; break;
        }
        // The reader never passes the old file's end: a writer has no reason to.
        if (!ok || position > old.size()) return std::nullopt;
    }
    return out;
}

}  // namespace engine::best::testing
