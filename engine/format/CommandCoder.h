#pragma once
// The commands of a compact patch (version 2): for each step of the replay a literal
// run and, unless the new file is complete, a segment (its length, whether it carries
// differences, and its move: where it starts in the old file, from where the last one
// ended). They are range coded (RangeCoder.h) with one model shared by the encoder
// and the decoder, defined in docs/format-2.md:
//   - a number: its width in bits (0 to 64) as a 7-bit tree, then below its top bit
//     the next three bits as a tree of their own for that width, the rest even;
//   - a length or a move that repeats a recent value names it instead: a moved block
//     shows as the same values among lengths and moves (the block that went ahead is
//     as long as the move of the one behind it, and so on), an in-place edit as a move
//     as long as the literal run before it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/format/RangeCoder.h"

namespace engine {

struct CommandSegment {
    std::uint64_t length = 0;
    bool differences = false;
    std::uint64_t moveMagnitude = 0;  // how far from the end of the previous segment
    bool backwards = false;           // towards the start of the old file
};

class CommandModel {
public:
    static constexpr std::size_t kLengthChoices = 2;
    static constexpr std::size_t kMoveChoices = 5;

    // The values a length may repeat: the last two moves' magnitudes.
    std::array<std::uint64_t, kLengthChoices> LengthChoices() const { return {moves_[0], moves_[1]}; }
    // The values a move's magnitude may repeat, once the segment's length is known: the
    // literal run before it, this length, the previous length, their sum, and the sum
    // of the two lengths before (sums modulo 2^64).
    std::array<std::uint64_t, kMoveChoices> MoveChoices() const {
        return {run_, lengths_[0], lengths_[1], lengths_[0] + lengths_[1], lengths_[1] + lengths_[2]};
    }
    void SawRun(std::uint64_t run) { run_ = run; }
    void SawLength(std::uint64_t length) {
        lengths_ = {length, lengths_[0], lengths_[1]};
    }
    void SawMove(std::uint64_t magnitude) { moves_ = {magnitude, moves_[0]}; }

    struct Number {
        std::array<BitModel, 128> width;      // a 7-bit tree, nodes 1 to 127
        std::array<std::array<BitModel, 8>, 65> top;  // per width: a 3-bit tree, nodes 1 to 7
    };
    Number runs, lengths, moves;
    BitModel differences, lengthRepeats, moveNonZero, moveBackwards, moveRepeats;
    std::array<BitModel, 2> lengthChoice;  // a 1-bit tree, node 1
    std::array<BitModel, 8> moveChoice;    // a 3-bit tree, nodes 1 to 7

private:
    std::uint64_t run_ = 0;
    std::array<std::uint64_t, 3> lengths_{};
    std::array<std::uint64_t, 2> moves_{};
};

class CommandEncoder {
public:
    explicit CommandEncoder(std::vector<std::uint8_t>& out) : coder_(out) {}
    void Run(std::uint64_t run);
    // The segment must have a length of at least 1 and a move of magnitude 0 when it
    // goes nowhere (not backwards).
    void Segment(const CommandSegment& segment);
    void Finish() { coder_.Finish(); }

private:
    void Number(CommandModel::Number& model, std::uint64_t value);
    void Tree(BitModel* nodes, unsigned bits, std::uint64_t value);

    RangeEncoder coder_;
    CommandModel model_;
};

class CommandDecoder {
public:
    CommandDecoder(const std::uint8_t* data, std::size_t size) : coder_(data, size) {}
    // False when the stream is damaged (ran out, or a value that cannot be).
    bool Run(std::uint64_t& run);
    bool Segment(CommandSegment& segment);
    // Every byte used, and the stream ends where the encoder ended it.
    bool Finished() const { return coder_.Finished(); }

private:
    bool Number(CommandModel::Number& model, std::uint64_t& value);
    std::uint64_t Tree(BitModel* nodes, unsigned bits);

    RangeDecoder coder_;
    CommandModel model_;
};

}  // namespace engine
