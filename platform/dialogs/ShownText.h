#pragma once
// How the file dialog shows names, which are bytes: every byte that starts no valid
// UTF-8 sequence shows as the replacement character, so that a name in another
// encoding reads as broken rather than as other letters; and a text too wide for its
// place is cut in the middle with an ellipsis, keeping its start and its end (where
// an extension or a version number usually is).
#include <string>
#include <string_view>

#include "platform/dialogs/DialogLook.h"

namespace os::detail {

// The bytes as valid UTF-8: U+FFFD for each byte that starts no valid sequence.
std::string ShownName(std::string_view bytes);

// `shown` (valid UTF-8) when it fits in `width` pixels, otherwise as many of its first
// and last characters as fit around "…" (the first half one longer). Just "…" when
// not even that fits with one character either side.
std::string FitMiddle(const std::string& shown, int width, const DialogFont& font);

}  // namespace os::detail
