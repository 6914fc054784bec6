#include "platform/dialogs/FileDialog.h"

#include <cstring>

#include "platform/dialogs/DialogPaths.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/dialogs/FileDialogWindow.h"

namespace os {

namespace {

using detail::FileDialogRequest;

// The zero-terminated strings of a filter list, up to the empty one.
std::vector<std::string> FilterStrings(const char* list) {
    std::vector<std::string> strings;
    if (list == nullptr) return strings;
    while (*list != 0) {
        strings.emplace_back(list);
        list += strings.back().size() + 1;
    }
    return strings;
}

std::string TextOr(const char* text) {
    return text != nullptr ? text : "";
}

// The name already in the buffer, read no further than its size.
std::string InitialName(const OPENFILENAME& r) {
    const void* end = std::memchr(r.file, 0, r.maxFile);
    return std::string(r.file, end != nullptr ? static_cast<const char*>(end) - r.file : r.maxFile);
}

std::optional<detail::FileDialogAnswer> Show(const FileDialogRequest& request, Hwnd owner) {
    detail::FileDialogWindow window(request);
    return window.Run(owner);
}

// The user's answer, or a test's when its seam is installed.
std::optional<detail::FileDialogAnswer> Ask(const FileDialogRequest& request, Hwnd owner) {
    if (DialogSeam* seam = CurrentDialogSeam()) return seam->FileDialog(request, owner, &Show);
    return Show(request, owner);
}

bool Run(OPENFILENAME* r, bool save) {
    if (r == nullptr || r->file == nullptr || r->maxFile == 0) return false;

    FileDialogRequest request;
    request.save = save;
    request.title = TextOr(r->title);
    request.initialFolder = TextOr(r->initialDir);
    request.flags = r->flags;
    request.defaultExtension = TextOr(r->defExt);
    request.bufferSize = r->maxFile;
    const std::vector<std::string> strings = FilterStrings(r->filter);
    for (std::size_t i = 0; i + 1 < strings.size(); i += 2) request.filters.push_back({strings[i], strings[i + 1]});
    request.filterIndex = r->filterIndex >= 1 && r->filterIndex <= request.filters.size()
                              ? static_cast<int>(r->filterIndex) - 1
                              : 0;
    // A path in the buffer names the folder to start in, too.
    const std::string initial = InitialName(*r);
    if (initial.find('/') != std::string::npos) {
        if (request.initialFolder.empty()) request.initialFolder = detail::ParentFolder(initial);
        request.initialName = detail::LastStep(initial);
    } else {
        request.initialName = initial;
    }

    const std::optional<detail::FileDialogAnswer> answer = Ask(request, r->owner);
    // The answer must fit with its terminating zero; the dialog itself refuses
    // longer paths, a scripted one is refused here.
    const bool fits = answer && answer->path.size() + 1 <= r->maxFile;
    if (fits) {
        std::memcpy(r->file, answer->path.c_str(), answer->path.size() + 1);
        r->filterIndex = static_cast<std::uint32_t>(answer->filterIndex + 1);
    }
    return fits;
}

}  // namespace

bool GetOpenFileName(OPENFILENAME* request) {
    return Run(request, false);
}

bool GetSaveFileName(OPENFILENAME* request) {
    return Run(request, true);
}

}  // namespace os
