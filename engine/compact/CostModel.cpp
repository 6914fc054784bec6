#include "engine/compact/CostModel.h"

#include <algorithm>
#include <vector>

#include <lzma.h>

namespace engine::compact {

namespace {

// Eight pieces of 64 KiB from all over the new file, packed at a fast setting (about
// 20 ms).
constexpr std::size_t kPieces = 8;
constexpr std::size_t kPiece = std::size_t{64} << 10;

// Bits a byte of the sample packs to.
double SampleBits(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> sample;
    if (size <= kPieces * kPiece) {
        sample.assign(data, data + size);
    } else {
        for (std::size_t k = 0; k < kPieces; ++k) {
            const std::size_t at = size / kPieces * k;
            sample.insert(sample.end(), data + at, data + at + kPiece);
        }
    }
    if (sample.empty()) return 8.0;
    lzma_options_lzma options{};
    if (lzma_lzma_preset(&options, 1) != 0) return 8.0;
    // No larger a dictionary than the sample: the coder sets aside tables for all of it.
    options.dict_size = static_cast<std::uint32_t>(std::max<std::size_t>(LZMA_DICT_SIZE_MIN, sample.size()));
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    std::vector<std::uint8_t> packed(sample.size() + sample.size() / 16 + 1024);
    std::size_t used = 0;
    if (lzma_raw_buffer_encode(filters, nullptr, sample.data(), sample.size(), packed.data(), &used, packed.size()) !=
        LZMA_OK) {
        return 8.0;
    }
    return 8.0 * static_cast<double>(used) / static_cast<double>(sample.size());
}

}  // namespace

CostModel EstimateCosts(const FilePair& files) {
    CostModel costs;
    // Fitted on the test corpus, where the best fixed figures were about 1 bit for the
    // tar of headers (samples pack to 1.8 bits a byte; 49,942 bytes of patch against
    // 53,881 at 2 bits) and 5 for libcrypto (3.9 bits a byte; 166,764 against 185,743).
    const double sample = SampleBits(files.newData, files.newSize);
    costs.literal = std::clamp(2.4 * sample - 4.3, 1.0, 8.0);
    costs.text = sample < 3.0;
    costs.random = sample > 7.5;
    // A difference byte where the bytes are unrelated is as random as a literal byte,
    // and its count byte comes on top: where literal bytes are dear, a gap between two
    // pieces of one diagonal is carried as differences only where many of its bytes
    // agree. (8 MiB of random bytes with 5 MiB in the middle replaced: 5,432,582 bytes
    // of patch in 12 s as differences, 5,243,232 in 0.3 s as literal bytes; generated
    // mixed pairs 1-11% smaller, in-place ones 0.2-3% larger; the corpus unchanged.)
    costs.difference = std::max(costs.difference, costs.literal + 1.0);
    return costs;
}

}  // namespace engine::compact
