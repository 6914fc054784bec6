#pragma once
// Buttons of a message box and the answers it gives. Shared by every form of the
// message box (the text form here, a windowed one elsewhere).

namespace os {

inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_TYPEMASK = 0xF;
// The second button is the default one (No in a Yes/No box).
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;

inline constexpr int IDOK = 1;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

}  // namespace os
