#pragma once
// What the search of the compact maker expects things to cost once the sections are
// packed, in bits. The search weighs a segment against the literal bytes it spares
// with these figures.
#include <cstddef>
#include <cstdint>

#include "engine/creation/FilePair.h"

namespace engine::compact {

struct CostModel {
    double literal = 2.0;     // a literal byte
    double command = 12.0;    // the numbers of one more segment
    double difference = 6.0;  // a difference byte that is not zero (at least a literal byte and a bit)
    double zero = 0.5;        // a difference byte that is zero
    bool text = false;        // the new file packs like text: literal bytes have a context
    bool random = false;      // the new file hardly packs at all

    // Naming a source `distance` bytes from where the old file was expected to go on:
    // about one bit per bit of the distance, and the sign.
    static double Source(std::size_t distance) {
        return distance == 0 ? 1.0 : (64 - __builtin_clzll(distance)) + 2.0;
    }
};

// The costs for this pair of files. Literal bytes cost what samples of the new file
// pack to: text packs to a bit or two a byte, so that only long stretches of the old
// file are worth a segment, machine code to four to six, random bytes to eight.
CostModel EstimateCosts(const FilePair& files);

}  // namespace engine::compact
