#pragma once
// ZOpenSaveDialog: the settings of a file-open or file-save dialog; Execute shows it
// and leaves the chosen path in FileName.
#include <cstdint>
#include <string>

#include "ui/core/XObject.h"

namespace ui {

inline constexpr std::uint16_t OptCreatePrompt = 0x0001;
inline constexpr std::uint16_t OptExtensionDifferent = 0x0002;
inline constexpr std::uint16_t OptFileMustExist = 0x0004;
inline constexpr std::uint16_t OptHideReadOnly = 0x0008;
inline constexpr std::uint16_t OptNoChangeDir = 0x0010;
inline constexpr std::uint16_t OptNoDereferenceLinks = 0x0020;
inline constexpr std::uint16_t OptMultiSelect = 0x0040;
inline constexpr std::uint16_t OptNoNetworkButton = 0x0080;
inline constexpr std::uint16_t OptNoReadOnlyReturn = 0x0100;
inline constexpr std::uint16_t OptOverwritePrompt = 0x0200;
inline constexpr std::uint16_t OptPathMustExist = 0x0400;
inline constexpr std::uint16_t OptReadOnly = 0x0800;

class ZOpenSaveDialog : public XObject {
public:
    // True when the user chose a file, its path in FileName; false (FileName empty)
    // otherwise.
    bool Execute();
    // The platform's flags for Options (plus the two that are always added).
    std::uint32_t PlatformFlags() const;
    // The filter as the platform takes it: "|" become 0 characters, with one more 0
    // at the end; empty for no filter.
    std::string PlatformFilter() const;

    std::string Filter;
    std::int32_t FilterIndex = 0;
    bool OpenDialog = true;
    std::string InitialFolder;
    std::string DefaultExtension;
    std::string FileName;  // in: the name the dialog opens with; out: the chosen path
    std::string Title;
    std::uint16_t Options = OptPathMustExist | OptOverwritePrompt | OptHideReadOnly | OptFileMustExist;
};

}  // namespace ui
