#pragma once
// The file-open and file-save dialogs: a modal window of our own that lists a
// folder (folders first, sorted), lets the user move between folders, type or pick
// a name, and choose among filters.
#include <cstdint>

#include "platform/base/Handles.h"

namespace os {

inline constexpr std::uint32_t OFN_READONLY = 0x00000001;
inline constexpr std::uint32_t OFN_OVERWRITEPROMPT = 0x00000002;  // save: ask before replacing a file
inline constexpr std::uint32_t OFN_HIDEREADONLY = 0x00000004;
inline constexpr std::uint32_t OFN_NOCHANGEDIR = 0x00000008;
inline constexpr std::uint32_t OFN_NODEREFERENCELINKS = 0x00100000;
inline constexpr std::uint32_t OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr std::uint32_t OFN_EXTENSIONDIFFERENT = 0x00000400;
inline constexpr std::uint32_t OFN_PATHMUSTEXIST = 0x00000800;  // the chosen file's folder must exist
inline constexpr std::uint32_t OFN_FILEMUSTEXIST = 0x00001000;  // the chosen file must exist
inline constexpr std::uint32_t OFN_CREATEPROMPT = 0x00002000;
inline constexpr std::uint32_t OFN_NOREADONLYRETURN = 0x00008000;
inline constexpr std::uint32_t OFN_NONETWORKBUTTON = 0x00020000;
inline constexpr std::uint32_t OFN_EXPLORER = 0x00080000;
inline constexpr std::uint32_t OFN_LONGNAMES = 0x00200000;

// What a file dialog is asked to do, and where it puts the answer.
struct OPENFILENAME {
    Hwnd owner;  // disabled while the dialog runs; 0 for none
    // Pairs of zero-terminated strings, a description and its patterns ("*.exe;*.dll"),
    // ending with an empty string. Null or empty: every file is listed.
    const char* filter = nullptr;
    // The pair chosen at first, counting from 1 (0 and numbers past the end: the
    // first); on success, the pair the user left chosen.
    std::uint32_t filterIndex = 0;
    // In: a name to start with (empty for none; a path also chooses the folder).
    // Out: the chosen file's full path, zero-terminated. Never written beyond maxFile
    // bytes.
    char* file = nullptr;
    std::uint32_t maxFile = 0;
    const char* initialDir = nullptr;  // null or empty: the current folder
    const char* title = nullptr;       // null or empty: "Open" or "Save As"
    // OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST and OFN_OVERWRITEPROMPT are acted on;
    // other flags are accepted and change nothing. The current folder never changes.
    std::uint32_t flags = 0;
    // Added with a dot to a name typed without an extension (in the open dialog
    // only when the name as typed does not exist).
    const char* defExt = nullptr;
};

// True when the user chose a file (its path in `file`); false when the dialog was
// cancelled, could not be shown, or the record cannot take an answer (no buffer).
bool GetOpenFileName(OPENFILENAME* request);
bool GetSaveFileName(OPENFILENAME* request);

}  // namespace os
