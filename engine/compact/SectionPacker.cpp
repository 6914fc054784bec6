#include "engine/compact/SectionPacker.h"

#include <algorithm>

#include <lzma.h>


namespace engine::compact {

namespace {

// The input goes to the coder in pieces of this size, with progress and the cancel
// query between them: at the slowest settings a piece takes about 30 ms.
constexpr std::size_t kPiece = std::size_t{64} << 10;

// The largest preset dictionary the binary-tree match finder is given (below).
constexpr std::size_t kLargestTreePreset = std::size_t{128} << 10;

class Encoder {
public:
    ~Encoder() { lzma_end(&stream_); }
    lzma_stream& stream() { return stream_; }

private:
    lzma_stream stream_ = LZMA_STREAM_INIT;
};

// LZMA2 as it is when nothing packs: uncompressed chunks of up to 64 KiB, each a
// control byte (1 for the first, which also resets the dictionary, 2 for the others)
// and its size less one in two bytes, most significant first; then the end marker.
PackOutcome Store(const std::vector<std::uint8_t>& raw, SectionEntry& entry, std::vector<std::uint8_t>& packed,
                  ProgressSink& sink, std::uint64_t done, std::uint64_t total) {
    constexpr std::size_t kChunk = std::size_t{1} << 16;
    entry.coder = 0;
    entry.rawSize = raw.size();
    packed.clear();
    packed.reserve(raw.size() + raw.size() / kChunk * 3 + 4);
    for (std::size_t at = 0; at < raw.size(); at += kChunk) {
        if (at % (kChunk * 64) == 0) {
            sink.ShowProgress(total, done + at);
            if (sink.Cancelled()) return PackOutcome::Cancelled;
        }
        const std::size_t n = std::min(kChunk, raw.size() - at);
        packed.push_back(at == 0 ? 1 : 2);
        packed.push_back(static_cast<std::uint8_t>((n - 1) >> 8));
        packed.push_back(static_cast<std::uint8_t>(n - 1));
        packed.insert(packed.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                      raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    packed.push_back(0);
    entry.packedSize = packed.size();
    return PackOutcome::Packed;
}

}  // namespace

CoderSettings SettingsFor(SectionKind kind, bool text, bool random) {
    CoderSettings s;
    switch (kind) {
        case SectionKind::LiteralRuns:
        case SectionKind::SegmentLengths:
        case SectionKind::SegmentSources:
            // The commands are range coded as they are found, not packed here.
            break;
        case SectionKind::Differences:
            // Pairs of a count and a byte: the position's parity tells them apart, for
            // literal bytes too (libcrypto: 149,454 bytes against 150,652 with lc 4 and
            // no lp; the tar 1,446 against 1,574).
            s.lc = 1;
            s.lp = 1;
            s.pb = 1;
            break;
        case SectionKind::Literals:
            // Machine code packs best without a literal context, text with the usual
            // three bits of the byte before (libcrypto: 30,214 against 30,678 bytes;
            // the tar of headers: 26,973 against 26,493).
            s.lc = text ? 3 : 0;
            // Random bytes: LZMA2 took 15 s for 20 MB of them at its fastest setting,
            // to gain nothing.
            s.stored = random;
            break;
    }
    return s;
}

std::uint8_t CoderByteFor(std::uint64_t rawSize, std::uint64_t largest) {
    std::uint8_t coder = 0;
    while (coder < kLargestCoderByte && Lzma2DictionarySize(coder) < rawSize &&
           Lzma2DictionarySize(coder + 1) <= largest) {
        ++coder;
    }
    return coder;
}

std::uint64_t LargestDictionary(std::uint64_t oldSize) {
    // While the sections are packed the index is gone; the streams and their packed
    // form take about twice the new file, which leaves about 4 x old + 64 MiB.
    const std::uint64_t room = (std::min<std::uint64_t>(oldSize, std::uint64_t{1} << 30) * 4 + (64u << 20)) / 12;
    return std::clamp<std::uint64_t>(room, 1u << 20, Lzma2DictionarySize(kLargestCoderByte));
}

PackOutcome PackSection(const std::vector<std::uint8_t>& raw, const std::vector<std::uint8_t>& preset,
                        const CoderSettings& settings, std::uint64_t largestDictionary, SectionEntry& entry,
                        std::vector<std::uint8_t>& packed, ProgressSink& sink, std::uint64_t done,
                        std::uint64_t total) {
    entry.coder = CoderByteFor(raw.size() + preset.size(), largestDictionary);
    entry.rawSize = raw.size();
    lzma_options_lzma options{};
    if (settings.stored) return Store(raw, entry, packed, sink, done, total);
    lzma_lzma_preset(&options, 9 | LZMA_PRESET_EXTREME);
    options.dict_size = static_cast<std::uint32_t>(
        std::max<std::uint64_t>(LZMA_DICT_SIZE_MIN, Lzma2DictionarySize(entry.coder)));
    options.lc = settings.lc;
    options.lp = settings.lp;
    options.pb = settings.pb;
    options.nice_len = settings.niceLength;
    if (settings.depth != 0) options.depth = settings.depth;
    // The coder takes its preset dictionary in at its start, in one step that a
    // cancel cannot interrupt. The usual match finder (binary trees) took 0.3-0.4 s per
    // MiB of it here (3.7 s for 4 MiB of repetitive text); hash chains take 0.03-0.1 s,
    // for 0.5% more bytes of literals (the tar of kernel headers, 821 KiB of
    // dictionary: 43,921 bytes of patch against 43,718). So the trees are kept for
    // dictionaries that take them in well within 100 ms.
    if (preset.size() > kLargestTreePreset) options.mf = LZMA_MF_HC4;
    if (!preset.empty()) {
        options.preset_dict = preset.data();
        options.preset_dict_size = static_cast<std::uint32_t>(preset.size());
    }
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    Encoder encoder;
    lzma_stream& s = encoder.stream();
    if (lzma_raw_encoder(&s, filters) != LZMA_OK) return PackOutcome::Failed;

    packed.clear();
    packed.resize(std::max<std::size_t>(4096, raw.size() / 8));
    std::size_t fed = 0;
    s.next_out = packed.data();
    s.avail_out = packed.size();
    for (;;) {
        if (s.avail_in == 0 && fed < raw.size()) {
            sink.ShowProgress(total, done + fed);
            if (sink.Cancelled()) return PackOutcome::Cancelled;
            const std::size_t n = std::min(kPiece, raw.size() - fed);
            s.next_in = raw.data() + fed;
            s.avail_in = n;
            fed += n;
        }
        const lzma_ret ret = lzma_code(&s, fed == raw.size() ? LZMA_FINISH : LZMA_RUN);
        if (ret == LZMA_STREAM_END) break;
        if (ret != LZMA_OK) return PackOutcome::Failed;
        if (s.avail_out == 0) {
            const std::size_t used = packed.size();
            packed.resize(used * 2);
            s.next_out = packed.data() + used;
            s.avail_out = packed.size() - used;
        }
    }
    packed.resize(packed.size() - s.avail_out);
    entry.packedSize = packed.size();
    return PackOutcome::Packed;
}

}  // namespace engine::compact
