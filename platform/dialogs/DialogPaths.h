#pragma once
// Paths as the file dialog handles them: a typed name taken relative to the folder
// shown, "." and ".." steps resolved in the text, and the few questions the dialog
// asks the file system.
#include <string>
#include <string_view>

namespace os::detail {

// `name` when it is absolute, otherwise `folder` "/" `name`; then every "." step,
// every ".." step (with the step before it) and every doubled "/" taken out. The
// root stays "/"; no other result ends with "/".
std::string ResolvePath(const std::string& folder, const std::string& name);

// The folder part of a path ("/a/b" → "/a", "/a" → "/").
std::string ParentFolder(const std::string& path);
// The last step of a path ("/a/b.txt" → "b.txt").
std::string LastStep(const std::string& path);
// Whether the last step has an extension: a '.' after its first character.
bool HasExtension(const std::string& path);

bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);  // anything that exists and is not a folder
bool Exists(const std::string& path);

// The process's current folder; "/" when it cannot be found.
std::string CurrentFolder();
// The user's home folder: $HOME when it is a full path, else the password
// database's; empty when neither knows one.
std::string HomeFolder();
// A typed path with its leading "~" (alone or before "/") replaced by `home`; any
// other text as it is. "~user" is not expanded.
std::string ExpandHome(const std::string& typed, const std::string& home);

// Why a folder could not be read: the system's own words for the error number.
std::string ErrorText(int error);

}  // namespace os::detail
