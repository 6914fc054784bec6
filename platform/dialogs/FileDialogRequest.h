#pragma once
// What a file dialog is asked, in the form the dialog window works with (the caller's
// OPENFILENAME record read once), and what it answers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace os::detail {

struct FileFilter {
    std::string description;
    std::string patterns;
};

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string initialFolder;
    std::string initialName;
    std::vector<FileFilter> filters;
    int filterIndex = 0;  // from 0
    std::uint32_t flags = 0;
    std::string defaultExtension;
    std::size_t bufferSize = 0;  // the longest path that fits is one byte less
};

struct FileDialogAnswer {
    std::string path;
    int filterIndex = 0;  // from 0
};

}  // namespace os::detail
