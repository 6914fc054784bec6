#pragma once
// The names in a folder, for finding what an earlier run left behind.
#include <string>
#include <vector>

namespace os {

// The names of the entries in `folder` ("." and ".." left out); empty when it cannot
// be read (the last error is set then).
std::vector<std::string> FolderNames(const std::string& folder);

}  // namespace os
