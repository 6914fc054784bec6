#pragma once
// The class library's one start and one stop. A program or a test makes a session: it
// sets the default font, makes the application object and installs the behaviour
// extensions it asks for, always in the program's order (the handler installed last
// sees a message first, so the order decides who acts on input). When the session
// ends it frees the application object if that still lives, takes every extension
// away and puts every global of the library back as it was before, so that the next
// session (the next test) starts from nothing.
#include <cstdint>

namespace ui {

// What a session installs; any combination, always installed in the order listed.
enum LibraryPart : std::uint32_t {
    NamedTagsPart = 1u << 0,       // named tags on controls (the tag hooks)
    AlignmentPart = 1u << 1,       // the alignment layout
    FocusFramePart = 1u << 2,      // the dotted focus frame
    MouseRoutingPart = 1u << 3,    // mouse input to windowless controls
    KeyboardPart = 1u << 4,        // keyboard input and focus navigation
    EditCompanionsPart = 1u << 5,  // caret, mouse selection, clipboard keys, undo
    ResizeRepaintPart = 1u << 6,   // repainting forms resized at the left or top edge
};

// Everything, as sarvelo installs it.
inline constexpr std::uint32_t kWholeLibrary = NamedTagsPart | AlignmentPart | FocusFramePart | MouseRoutingPart |
                                               KeyboardPart | EditCompanionsPart | ResizeRepaintPart;
// The cell height of the default font in sarvelo and in the tests of its controls.
inline constexpr std::int32_t kDefaultFontHeight = 18;

class LibrarySession {
public:
    // A font height of 0 leaves the default font's height unset (the platform's own).
    explicit LibrarySession(std::uint32_t parts = kWholeLibrary, std::int32_t fontHeight = kDefaultFontHeight);
    ~LibrarySession();
    LibrarySession(const LibrarySession&) = delete;
    LibrarySession& operator=(const LibrarySession&) = delete;
};

}  // namespace ui
