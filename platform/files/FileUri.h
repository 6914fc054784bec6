#pragma once
// Local files named by "file:" URIs, as desktops write them: in the bookmarks of file
// managers and in the lists that a drag of files offers.
#include <optional>
#include <string>
#include <string_view>

namespace os {

// The absolute path of a "file://" URI of this machine (no host, "localhost" or
// `hostName`), its percent escapes decoded; nothing for any other URI, and for one
// whose path would hold a zero byte (it would name another file, cut short unseen).
std::optional<std::string> LocalPathOfFileUri(std::string_view uri, std::string_view hostName = {});

}  // namespace os
