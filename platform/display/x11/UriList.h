#pragma once
// The text/uri-list that file managers offer when files are dragged (one URI a line,
// lines ending in CR LF, "#" lines are comments): the local files it names.
#include <string>
#include <string_view>
#include <vector>

namespace os::x11 {

// The absolute paths of the file: URIs of this machine (no host, "localhost" or
// `hostName`), percent escapes decoded; other URIs are left out.
std::vector<std::string> LocalFilesOfUriList(std::string_view list, std::string_view hostName);

}  // namespace os::x11
