#pragma once
// Character steps over the edit's text. Text is bytes; a character is one valid
// UTF-8 sequence or one byte that does not start one (shown as its Latin-1
// character), exactly as the drawing layer decodes it, so that every position the
// edit keeps lies between two characters that the screen shows. Positions are byte
// offsets from 0 to the text's length.
//
// Steps scan from the start of the text: whether a byte belongs to the character
// before it can only be told from there (a stray continuation byte is a character
// of its own). The texts are short (file names).
#include <cstdint>
#include <string>

namespace ui {

// The nearest character boundary at or before pos (clamped to 0..length).
std::int32_t SnapToChar(const std::string& text, std::int32_t pos);
// The nearest character boundary at or after pos (clamped to 0..length): where the
// caret goes after bytes were inserted that joined a character behind them.
std::int32_t SnapToCharAfter(const std::string& text, std::int32_t pos);
// The boundary one character after pos, or the length at the end.
std::int32_t NextCharPos(const std::string& text, std::int32_t pos);
// The boundary one character before pos, or 0 at the start.
std::int32_t PrevCharPos(const std::string& text, std::int32_t pos);
// How many characters lie before pos.
std::int32_t CharCountBefore(const std::string& text, std::int32_t pos);
// The boundary after the first n characters (the length when there are fewer).
std::int32_t PosOfChar(const std::string& text, std::int32_t n);
// Bytes a UTF-8 sequence that starts with this byte should have: 2 to 4 for a lead
// byte, 0 for any other byte.
int SequenceLength(unsigned char lead);

}  // namespace ui
