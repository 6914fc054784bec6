#pragma once
// A small hand encoder of patch files for tests. It writes exactly the commands it is
// told to, legal or not, so tests can build both the streams a writer makes and the
// broken ones a reader must refuse.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/format/PatchFormat.h"

namespace engine::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

class PatchBuilder {
public:
    // Writes the header for `old` (its size and checksum) in the given form.
    PatchBuilder(StreamForm form, const std::string& targetName, const Bytes& old) {
        Append(ToBytes(std::string(kMagic)));
        bytes_.push_back(form == StreamForm::Typed ? kFlavourTyped : kFlavourAlternating);
        Append(ToBytes(targetName));
        bytes_.push_back(0);
        Le32(static_cast<std::uint32_t>(old.size()));
        Le32(Checksum(old.data(), old.size()));
    }

    // Typed form, ordinary command: type in bits 7-6, length from bit 0 (5 bits in the
    // first byte). Literal bytes, if any, are appended with Raw.
    PatchBuilder& Ordinary(CommandType type, std::uint32_t length) {
        std::uint8_t first = static_cast<std::uint8_t>(type << 6 | (length & 0x1F));
        if ((length >> 5) != 0) first |= 0x20;
        bytes_.push_back(first);
        if ((length >> 5) != 0) Groups(length >> 5);
        return *this;
    }

    // Typed form, extended command. `lastOrdinary` is the type bits the reader expects.
    PatchBuilder& Extended(CommandType lastOrdinary, CommandType type, unsigned mode, bool nextIsOrdinary,
                           std::uint32_t offset, std::uint32_t length) {
        std::uint8_t first = static_cast<std::uint8_t>(lastOrdinary << 6);
        if (type == ReplaceFrom) first |= 0x20;
        first |= static_cast<std::uint8_t>((mode & 3) << 3);
        if (nextIsOrdinary) first |= 0x04;
        first |= static_cast<std::uint8_t>((offset & 1) << 1 | (length & 1));
        bytes_.push_back(first);
        Groups(offset >> 1);
        Groups(length >> 1);
        return *this;
    }

    // Alternating form: the first command carries its type, later ones only a length.
    PatchBuilder& AlternatingFirst(CommandType type, std::uint32_t length) {
        std::uint8_t first = static_cast<std::uint8_t>((type == Replace ? 0x80 : 0) | (length & 0x3F));
        if ((length >> 6) != 0) first |= 0x40;
        bytes_.push_back(first);
        if ((length >> 6) != 0) Groups(length >> 6);
        return *this;
    }
    PatchBuilder& AlternatingNext(std::uint32_t length) {
        Groups(length);
        return *this;
    }

    PatchBuilder& Raw(const Bytes& b) {
        Append(b);
        return *this;
    }
    PatchBuilder& Raw(const std::string& text) { return Raw(ToBytes(text)); }

    const Bytes& bytes() const { return bytes_; }

private:
    void Append(const Bytes& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    void Le32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Continuation groups: 7 bits a byte, least significant first, at least one byte.
    void Groups(std::uint32_t v) {
        do {
            std::uint8_t b = v & 0x7F;
            v >>= 7;
            if (v != 0) b |= 0x80;
            bytes_.push_back(b);
        } while (v != 0);
    }

    Bytes bytes_;
};

}  // namespace engine::testing
