/*
 * Builds deterministic test inputs for the engine: AppendContent produces random, word-based or
 * sparse bytes and counts the bits of choice in them, MakeContent returns such bytes alone, and
 * MakePair generates an old file, derives a new one by the recipe's edit and sums in freshBits the
 * bits of choice its edits spent.
 */
#include "testing/engine/GeneratedPairs.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine::testing {

namespace {

// Raw engine output only, so the bytes are the same with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t Next() { return engine_(); }
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(engine_() % n); }

private:
    std::mt19937_64 engine_;
};

// The information of a choice among `n` equally likely outcomes.
double Bits(std::size_t n) { return n <= 1 ? 0.0 : std::log2(static_cast<double>(n)); }

// Appends `size` bytes of content; returns the bits of choice they carry: 8 per random
// byte, 4 per whole word of text (the words are told apart by their bytes; a word cut
// short at the end counts nothing), a choice among 200 and among 3 per sparse run.
double AppendContent(std::vector<std::uint8_t>& out, Content content, std::size_t size, Random& random) {
    double bits = 0;
    static const char* const kWords[] = {"the ", "patch ", "file ", "old ", "new ", "copy ", "of ",
                                         "and ", "a ", "byte ", "\n", "block ", "size ", "0 ", "{ ", "} "};
    // The content is appended, so end counts from what out already holds.
    const std::size_t end = out.size() + size;
    switch (content) {
        case Content::Random:
            bits = 8.0 * static_cast<double>(size);
            while (out.size() < end) {
                std::uint64_t v = random.Next();
                // Each 64-bit draw gives up to 8 bytes, lowest byte first.
                for (int k = 0; k < 8 && out.size() < end; ++k, v >>= 8) out.push_back(static_cast<std::uint8_t>(v));
            }
            break;
        case Content::Text:
            while (out.size() < end) {
                const char* word = kWords[random.Below(16)];
                const char* c = word;
                for (; *c != 0 && out.size() < end; ++c) out.push_back(static_cast<std::uint8_t>(*c));
                // The terminator was reached, so the whole word went out and its 4 bits count.
                if (*c == 0) bits += Bits(16);
            }
            break;
        case Content::Sparse:
            while (out.size() < end) {
                // A run of 0 to 199 zeros, cut at the end, then one byte of 1 to 3; the run and
                // the byte count about 7.6 and 1.6 bits.
                const std::size_t zeros = std::min(end - out.size(), random.Below(200));
                out.insert(out.end(), zeros, 0);
                if (out.size() < end) {
                    out.push_back(static_cast<std::uint8_t>(1 + random.Below(3)));
                    bits += Bits(200) + Bits(3);
                }
            }
            break;
    }
    return bits;
}

}  // namespace

std::vector<std::uint8_t> MakeContent(Content content, std::size_t size, std::uint64_t seed) {
    Random random(seed);
    std::vector<std::uint8_t> out;
    out.reserve(size);
    AppendContent(out, content, size, random);
    return out;
}

GeneratedPair MakePair(const PairRecipe& recipe) {
    Random random(recipe.seed * 0x9E3779B97F4A7C15ull + 1);
    GeneratedPair pair;
    pair.oldData.reserve(recipe.size);
    AppendContent(pair.oldData, recipe.content, recipe.size, random);
    const std::vector<std::uint8_t>& old = pair.oldData;
    std::vector<std::uint8_t>& out = pair.newData;

    switch (recipe.edit) {
        case Edit::None:
            out = old;
            return pair;
        case Edit::Truncate:
            // The first half, rounded down: 101 bytes keep 50.
            out.assign(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(old.size() / 2));
            return pair;
        case Edit::Append:
            out = old;
            // The appended bytes continue the draws after the old data; 1000 old bytes get 125
            // more, and even an empty file gets 1.
            pair.freshBits = AppendContent(out, recipe.content, std::max<std::size_t>(1, old.size() / 8), random);
            return pair;
        case Edit::Unrelated: {
            // A separate generator with its own seed, so the new bytes come from another draw
            // sequence, at the old file's length.
            Random other(recipe.seed * 7919 + 17);
            pair.freshBits = AppendContent(out, recipe.content, old.size(), other);
            return pair;
        }
        default:
            break;
    }

    out.reserve(old.size() + old.size() / 8);
    // At least 16, so every / 4 and every / 2 stay above 0; with 16 each kept stretch is 8 to 23
    // bytes.
    const std::size_t every = std::max<std::size_t>(recipe.editEvery, 16);
    double& bits = pair.freshBits;
    std::size_t p = 0;
    while (p < old.size()) {
        const std::size_t keep = std::min(old.size() - p, every / 2 + random.Below(every));
        out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(p),
                   old.begin() + static_cast<std::ptrdiff_t>(p + keep));
        p += keep;
        // A stretch that reached the end of the old data is followed by no edit.
        if (p >= old.size()) break;
        // (Counted only for a stretch that the end of the file did not cut short, and
        // below only for edits it did not: those carry less.)
        bits += Bits(every);
        Edit edit = recipe.edit;
        if (edit == Edit::Mixed) {
            static const Edit kKinds[] = {Edit::Insertions, Edit::Deletions, Edit::InPlace, Edit::Moves};
            // Mixed draws one of the four kinds anew before each edit, worth 2 bits.
            edit = kKinds[random.Below(4)];
            bits += Bits(4);
        }
        const std::size_t n = 1 + random.Below(48);
        // A move does not use n.
        if (edit != Edit::Moves && (edit == Edit::Insertions || n <= old.size() - p)) bits += Bits(48);
        switch (edit) {
            case Edit::Insertions:
                bits += AppendContent(out, recipe.content, n, random);
                break;
            case Edit::Deletions:
                p += std::min(n, old.size() - p);
                break;
            case Edit::InPlace: {
                // An in-place edit replaces the next m old bytes with as many fresh ones.
                const std::size_t m = std::min(n, old.size() - p);
                bits += AppendContent(out, recipe.content, m, random);
                p += m;
                break;
            }
            case Edit::Moves: {
                // Swap the next two blocks of old.
                const std::size_t a = std::min(old.size() - p, every / 4 + random.Below(every / 2));
                const std::size_t wantedB = every / 4 + random.Below(every / 2);
                const std::size_t b = std::min(old.size() - p - a, wantedB);
                // wantedB fitting means neither block was cut (a cut a would leave no room for b),
                // so both choices count.
                if (a + wantedB <= old.size() - p) bits += 2 * Bits(every / 2);
                const auto at = old.begin() + static_cast<std::ptrdiff_t>(p);
                out.insert(out.end(), at + static_cast<std::ptrdiff_t>(a), at + static_cast<std::ptrdiff_t>(a + b));
                out.insert(out.end(), at, at + static_cast<std::ptrdiff_t>(a));
                p += a + b;
                break;
            }
            default:
                break;
        }
    }
    return pair;
}

std::string Describe(const PairRecipe& recipe) {
    static const char* const kContent[] = {"Random", "Text", "Sparse"};
    static const char* const kEdit[] = {"None",  "Insertions", "Deletions", "InPlace",  "Moves",
                                        "Mixed", "Truncate",   "Append",    "Unrelated"};
    // The arrays are indexed by the enums' integer values, so their order must follow the
    // declarations of Content and Edit.
    return std::string(kContent[static_cast<int>(recipe.content)]) + "/" + kEdit[static_cast<int>(recipe.edit)] + "/" +
           std::to_string(recipe.size) + "/every " + std::to_string(recipe.editEvery) + "/seed " +
           std::to_string(recipe.seed);
}

}  // namespace engine::testing
