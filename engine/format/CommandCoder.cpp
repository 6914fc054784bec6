/*
 * Range codes the compact patch's commands through bit models in a CommandModel that the encoder
 * and the decoder each keep. A number goes as its width, then up to three bits under the top bit
 * through a per-width tree, then the rest as direct bits. Lengths and moves first try to name a
 * recent value from the model's choices. Each Saw call follows its field in the same order on both
 * sides, so the two models stay in step.
 */
#include "engine/format/CommandCoder.h"

#include <algorithm>

namespace engine {

namespace {

constexpr unsigned kWidthBits = 7;
constexpr unsigned kTopBits = 3;

// Bits needed for v: 5 gives 3, and 0 gives 0.
unsigned Width(std::uint64_t v) { return v == 0 ? 0 : 64 - static_cast<unsigned>(__builtin_clzll(v)); }

template <std::size_t N>
std::size_t Find(const std::array<std::uint64_t, N>& choices, std::uint64_t value) {
    // Returns N when the value is absent, which the callers take as "not a repeat".
    return static_cast<std::size_t>(std::find(choices.begin(), choices.end(), value) - choices.begin());
}

}  // namespace

// Nodes are numbered from 1, node k leading to 2k and 2k + 1, most significant bit first: the 3
// bits of 5 visit nodes 1, 3 and 6.
void CommandEncoder::Tree(BitModel* nodes, unsigned bits, std::uint64_t value) {
    std::size_t node = 1;
    while (bits-- > 0) {
        const auto bit = static_cast<unsigned>((value >> bits) & 1);
        coder_.Bit(nodes[node], bit);
        node = node * 2 + bit;
    }
}

void CommandEncoder::Number(CommandModel::Number& model, std::uint64_t value) {
    const unsigned width = Width(value);
    Tree(model.width.data(), kWidthBits, width);
    // Widths 0 and 1 already fix the value, so nothing follows.
    if (width < 2) return;
    const unsigned below = width - 1;
    const unsigned top = std::min(below, kTopBits);
    // For 45 (binary 101101, width 6) the tree gets 45 >> 2 = 11 and codes its low three bits 011;
    // the top bit stays implied by the width, and 2 direct bits follow.
    Tree(model.top[width].data(), top, value >> (below - top));
    coder_.Direct(value, below - top);
}

void CommandEncoder::Run(std::uint64_t run) {
    Number(model_.runs, run);
    model_.SawRun(run);
}

void CommandEncoder::Segment(const CommandSegment& s) {
    coder_.Bit(model_.differences, s.differences ? 1 : 0);
    const auto lengths = model_.LengthChoices();
    const std::size_t l = Find(lengths, s.length);
    coder_.Bit(model_.lengthRepeats, l < lengths.size() ? 1 : 0);
    if (l < lengths.size()) {
        Tree(model_.lengthChoice.data(), 1, l);
    } else {
        // A length is at least 1, so length - 1 is coded.
        Number(model_.lengths, s.length - 1);
    }
    model_.SawLength(s.length);
    coder_.Bit(model_.moveNonZero, s.moveMagnitude != 0 ? 1 : 0);
    if (s.moveMagnitude != 0) {
        coder_.Bit(model_.moveBackwards, s.backwards ? 1 : 0);
        const auto moves = model_.MoveChoices();
        const std::size_t m = Find(moves, s.moveMagnitude);
        coder_.Bit(model_.moveRepeats, m < moves.size() ? 1 : 0);
        if (m < moves.size()) {
            Tree(model_.moveChoice.data(), 3, m);
        } else {
            Number(model_.moves, s.moveMagnitude - 1);
        }
    }
    // Called with 0 too, so a zero move also becomes a length choice.
    model_.SawMove(s.moveMagnitude);
}

std::uint64_t CommandDecoder::Tree(BitModel* nodes, unsigned bits) {
    std::size_t node = 1;
    for (unsigned k = 0; k < bits; ++k) node = node * 2 + coder_.Bit(nodes[node]);
    // The final node minus 2^bits is the value: nodes 1, 3, 6 and 13 give 13 - 8 = 5.
    return node - (std::size_t{1} << bits);
}

bool CommandDecoder::Number(CommandModel::Number& model, std::uint64_t& value) {
    const auto width = static_cast<unsigned>(Tree(model.width.data(), kWidthBits));
    // The 7-bit tree can name up to 127, but no width above 64 can be encoded.
    if (width > 64) return false;
    if (width < 2) {
        value = width;
    } else {
        const unsigned below = width - 1;
        const unsigned top = std::min(below, kTopBits);
        // Restores the top bit that the width implies.
        value = (std::uint64_t{1} << top | Tree(model.top[width].data(), top)) << (below - top);
        value |= coder_.Direct(below - top);
    }
    return !coder_.Failed();
}

bool CommandDecoder::Run(std::uint64_t& run) {
    if (!Number(model_.runs, run)) return false;
    model_.SawRun(run);
    return true;
}

bool CommandDecoder::Segment(CommandSegment& s) {
    s.differences = coder_.Bit(model_.differences) != 0;
    if (coder_.Bit(model_.lengthRepeats) != 0) {
        s.length = model_.LengthChoices()[Tree(model_.lengthChoice.data(), 1)];
    } else {
        if (!Number(model_.lengths, s.length)) return false;
        ++s.length;
    }
    // 0: a repeated move of 0, or a length of 2^64.
    if (s.length == 0) return false;
    model_.SawLength(s.length);
    s.moveMagnitude = 0;
    s.backwards = false;
    if (coder_.Bit(model_.moveNonZero) != 0) {
        s.backwards = coder_.Bit(model_.moveBackwards) != 0;
        if (coder_.Bit(model_.moveRepeats) != 0) {
            const std::uint64_t m = Tree(model_.moveChoice.data(), 3);
            if (m >= CommandModel::kMoveChoices) return false;
            s.moveMagnitude = model_.MoveChoices()[m];
        } else {
            if (!Number(model_.moves, s.moveMagnitude)) return false;
            ++s.moveMagnitude;
        }
        // 0: a repeated value of 0, or a move of 2^64.
        if (s.moveMagnitude == 0) return false;
    }
    model_.SawMove(s.moveMagnitude);
    return !coder_.Failed();
}

}  // namespace engine
