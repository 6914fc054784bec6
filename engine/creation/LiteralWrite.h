#pragma once
// Writing a long stretch of literal bytes into a patch image. A stretch may be
// hundreds of megabytes (the rest of a new file that shares nothing more with the old
// one): written at once, the copy and the first touch of the image's fresh memory
// keep a host's window from answering for a good part of a second. It goes in pieces,
// with the sink pumped between them; the bytes and their order are the same.
#include <cstddef>
#include <cstdint>

#include "engine/creation/ProgressSink.h"
#include "support/ZMemoryStream.h"

namespace engine {

// The piece written between two pumps: a few milliseconds of copying into new memory.
inline constexpr std::size_t kLiteralPiece = std::size_t{4} << 20;

// Appends count bytes. False when the sink cancelled meanwhile: only a part was
// written then, and the image is no usable patch. `done` (may be null) hears the
// bytes written so far after each piece.
template <class Done>
bool WriteLiteralBytes(support::ZMemoryStream& image, const std::uint8_t* bytes, std::size_t count, ProgressSink& sink,
                       Done done) {
    for (std::size_t at = 0; at < count;) {
        const std::size_t piece = count - at < kLiteralPiece ? count - at : kLiteralPiece;
        image.WriteBytes(bytes + at, static_cast<std::uint32_t>(piece));
        at += piece;
        if (at < count) {
            done(at);
            sink.Pump();
            if (sink.Cancelled()) return false;
        }
    }
    return true;
}

inline bool WriteLiteralBytes(support::ZMemoryStream& image, const std::uint8_t* bytes, std::size_t count,
                              ProgressSink& sink) {
    return WriteLiteralBytes(image, bytes, count, sink, [](std::size_t) {});
}

}  // namespace engine
