#pragma once
// The program's own icon ("MAINICON"): the pictures a program carries in its binary
// and registers once, before main, so that a backend can show them on its windows.
// A program that registers none has windows without a picture.
#include <cstddef>
#include <span>

namespace os {

// One picture of the icon, as the bytes of a PNG file.
struct IconImage {
    const unsigned char* png;
    std::size_t size;
};

// Keeps the span itself, not a copy: the pictures must live as long as the program
// (static arrays). Registering again replaces the previous set. Returns true so that
// a generated file can call it from a static initializer.
bool RegisterProgramIcon(std::span<const IconImage> images);
std::span<const IconImage> ProgramIcon();

}  // namespace os
