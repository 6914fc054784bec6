#pragma once
// The extended attributes of an open file: name and value pairs beside its contents,
// in name spaces ("user.", "security.", "trusted.", "system."). Access control lists
// live there too ("system.posix_acl_access").
#include <string>
#include <vector>

#include "platform/files/Files.h"

namespace os {

// The names of the file's attributes. A file system without them has none (true,
// empty). False with the last error set otherwise.
bool ListAttributes(FileHandle file, std::vector<std::string>& names);

// The value of one attribute. False with the last error set (ENODATA: there is none).
bool GetAttribute(FileHandle file, const std::string& name, std::string& value);

// Sets an attribute, creating or replacing it. False with the last error set.
bool SetAttribute(FileHandle file, const std::string& name, const std::string& value);

// Removes an attribute. False with the last error set (ENODATA: there was none).
bool RemoveAttribute(FileHandle file, const std::string& name);

}  // namespace os
