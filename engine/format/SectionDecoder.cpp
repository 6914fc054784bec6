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
    ~Codec() { lzma_end(&stream); }
};

SectionDecoder::SectionDecoder(const std::uint8_t* packed, const SectionEntry& entry, const std::uint8_t* preset,
                               std::size_t presetSize)
    : codec_(std::make_unique<Codec>()), rawAt_(entry.rawAt), partEnd_(entry.rawAt + entry.rawSize),
      streamRawSize_(entry.streamRawSize) {
    if (entry.packedSize == 0) {
        // A stream left out of the file: its section is empty.
        streamEnded_ = true;
        failed_ = entry.streamRawSize != 0;
        return;
    }
    // The dictionary need not be larger than the stream's bytes and those seen before
    // them: a stream made by the maker never reaches further back. A claimed size
    // larger than that sets nothing aside.
    const std::uint64_t dictionary =
        std::max<std::uint64_t>(LZMA_DICT_SIZE_MIN, std::min<std::uint64_t>(Lzma2DictionarySize(entry.coder),
                                                                            entry.streamRawSize + presetSize));
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, 0);
    options.dict_size = static_cast<std::uint32_t>(dictionary);
    if (presetSize != 0) {
        options.preset_dict = preset;
        options.preset_dict_size = static_cast<std::uint32_t>(presetSize);
    }
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    failed_ = lzma_raw_decoder(&codec_->stream, filters) != LZMA_OK;
    codec_->stream.next_in = packed;
    codec_->stream.avail_in = static_cast<std::size_t>(entry.packedSize);
    // The sections before this one in its stream pass through the window too.
    windowSize_ = static_cast<std::size_t>(std::min<std::uint64_t>(kWindow, std::max<std::uint64_t>(entry.streamRawSize, 1)));
    window_ = std::make_unique<std::uint8_t[]>(windowSize_);
}

SectionDecoder::~SectionDecoder() = default;

bool SectionDecoder::Refill() {
    lzma_stream& s = codec_->stream;
    begin_ = 0;
    end_ = 0;
    while (end_ == 0) {
        // The decoder never unpacks past the section's end: the sections after it in
        // the same stream are another decoder's.
        if (failed_ || produced_ == partEnd_) return false;
        if (streamEnded_) {
            failed_ = true;  // the stream ends before the section does
            return false;
        }
        const bool skipping = produced_ < rawAt_;
        const std::uint64_t left = skipping ? rawAt_ - produced_ : partEnd_ - produced_;
        const auto room = static_cast<std::size_t>(std::min<std::uint64_t>(windowSize_, left));
        s.next_out = window_.get();
        s.avail_out = room;
        const lzma_ret ret = lzma_code(&s, LZMA_FINISH);
        const std::size_t made = room - s.avail_out;
        produced_ += made;
        if (ret == LZMA_STREAM_END) {
            streamEnded_ = true;
        } else if (ret != LZMA_OK || (made == 0 && s.avail_in == 0)) {
            failed_ = true;  // damaged, or the packed data end before the stream does
            return false;
        }
        // The bytes of the sections before this one are dropped.
        if (!skipping) end_ = made;
    }
    return true;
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
    // A section never read from (an empty one among the numbers) is first passed to.
    if (produced_ != partEnd_ && (Refill() || failed_)) return false;
    // The sections after this one in the stream see to its end.
    if (partEnd_ != streamRawSize_) return true;
    lzma_stream& s = codec_->stream;
    if (!streamEnded_) {
        // One byte of room: the stream must end without giving another.
        std::uint8_t extra = 0;
        s.next_out = &extra;
        s.avail_out = 1;
        const lzma_ret ret = lzma_code(&s, LZMA_FINISH);
        if (ret != LZMA_STREAM_END || s.avail_out == 0) {
            failed_ = true;
            return false;
        }
        streamEnded_ = true;
    }
    return s.avail_in == 0;
}

}  // namespace engine
