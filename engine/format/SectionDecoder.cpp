#include "engine/format/SectionDecoder.h"

#include <algorithm>
#include <cstring>

#include <lzma.h>

namespace engine {

namespace {

constexpr std::size_t kWindow = std::size_t{64} << 10;

}  // namespace

struct SectionDecoder::Codec {
    lzma_stream stream = LZMA_STREAM_INIT;
    bool ready = false;
    ~Codec() { lzma_end(&stream); }
};

SectionDecoder::SectionDecoder(const std::uint8_t* packed, const SectionEntry& entry, const std::uint8_t* preset,
                               std::size_t presetSize)
    : codec_(std::make_unique<Codec>()), rawSize_(entry.rawSize) {
    // The dictionary need not be larger than the section's bytes and those seen
    // before them: a stream made by the maker never reaches further back. A claimed
    // size larger than that sets nothing aside.
    const std::uint64_t dictionary = std::max<std::uint64_t>(
        LZMA_DICT_SIZE_MIN, std::min<std::uint64_t>(Lzma2DictionarySize(entry.coder), entry.rawSize + presetSize));
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, 0);
    options.dict_size = static_cast<std::uint32_t>(dictionary);
    if (presetSize != 0) {
        options.preset_dict = preset;
        options.preset_dict_size = static_cast<std::uint32_t>(presetSize);
    }
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    codec_->ready = lzma_raw_decoder(&codec_->stream, filters) == LZMA_OK;
    failed_ = !codec_->ready;
    codec_->stream.next_in = packed;
    codec_->stream.avail_in = static_cast<std::size_t>(entry.packedSize);
    windowSize_ = static_cast<std::size_t>(std::min<std::uint64_t>(kWindow, std::max<std::uint64_t>(rawSize_, 1)));
    window_ = std::make_unique<std::uint8_t[]>(windowSize_);
}

SectionDecoder::~SectionDecoder() = default;

bool SectionDecoder::Refill() {
    if (failed_ || finished_) return false;
    lzma_stream& s = codec_->stream;
    begin_ = 0;
    end_ = 0;
    while (end_ == 0) {
        s.next_out = window_.get();
        s.avail_out = windowSize_;
        const lzma_ret ret = lzma_code(&s, LZMA_FINISH);
        end_ = windowSize_ - s.avail_out;
        produced_ += end_;
        if (produced_ > rawSize_) {
            failed_ = true;  // more bytes than the table says
            return false;
        }
        if (ret == LZMA_STREAM_END) {
            finished_ = true;
            break;
        }
        if (ret != LZMA_OK) {
            failed_ = true;
            return false;
        }
        if (end_ == 0 && s.avail_in == 0) {
            failed_ = true;  // the packed data ends before the stream does
            return false;
        }
    }
    return end_ != 0;
}

std::size_t SectionDecoder::Take(std::size_t wanted, const std::uint8_t*& data) {
    if (begin_ == end_ && !Refill()) return 0;
    const std::size_t n = std::min(wanted, end_ - begin_);
    data = window_.get() + begin_;
    begin_ += n;
    return n;
}

bool SectionDecoder::Read(std::uint8_t* out, std::size_t size) {
    while (size > 0) {
        const std::uint8_t* data = nullptr;
        const std::size_t n = Take(size, data);
        if (n == 0) return false;
        std::memcpy(out, data, n);
        out += n;
        size -= n;
    }
    return true;
}

bool SectionDecoder::ReadNumber(std::uint64_t& value) {
    value = 0;
    for (unsigned shift = 0; shift < 64; shift += 7) {
        if (begin_ == end_ && !Refill()) return false;
        const std::uint8_t b = window_[begin_++];
        // The tenth byte may carry only the top bit.
        if (shift == 63 && b > 1) return false;
        value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) return true;
    }
    return false;
}

bool SectionDecoder::AtEnd() {
    if (failed_ || begin_ != end_) return false;
    // The stream must end with the bytes already taken, and use all its packed bytes.
    if (!finished_) {
        if (Refill() || failed_ || !finished_) return false;
    }
    return produced_ == rawSize_ && codec_->stream.avail_in == 0;
}

}  // namespace engine
