/*
 * Splits a text/uri-list into lines and trims trailing CRs and spaces from each. Empty and "#"
 * lines are skipped, and LocalPathOfFileUri turns the remaining URIs into paths; each path it
 * returns is kept, in list order.
 */
#include "platform/display/x11/UriList.h"

#include <optional>

#include "platform/files/FileUri.h"

namespace os::x11 {

std::vector<std::string> LocalFilesOfUriList(std::string_view list, std::string_view hostName) {
    std::vector<std::string> files;
    while (!list.empty()) {
        const std::size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (std::optional<std::string> path = LocalPathOfFileUri(line, hostName)) files.push_back(std::move(*path));
    }
    return files;
}

}  // namespace os::x11
