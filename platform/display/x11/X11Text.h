#pragma once
// Text between the program and other X clients. The program's text is bytes shown
// as UTF-8, where a byte that starts no valid sequence stands for its Latin-1
// character; X wants valid UTF-8 (UTF8_STRING) or Latin-1 (STRING).
#include <string>
#include <string_view>

namespace os::x11 {

// Valid UTF-8: every byte that starts no valid sequence becomes its Latin-1 character.
std::string ToValidUtf8(std::string_view bytes);
// Latin-1 for STRING: characters beyond it become '?'.
std::string ToLatin1(std::string_view bytes);
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace os::x11
