#pragma once
// Where the file a patch was made for is looked for.
#include <string>
#include <vector>

namespace patcher {

// The stored name must name a file beside the patch: no "/" in it, and not "." or "..".
// (An empty name is allowed; it simply matches nothing but the third candidate.)
bool IsPlainFileName(const std::string& name);

// The three places, in order:
//   1. the patch's folder (the patch path up to its last "/") and the stored name;
//   2. the first candidate after its last "/" (the name in the current folder);
//   3. the patch path without its extension (up to its last "." anywhere in the path),
//      followed by the second candidate's extension with its dot (the whole candidate
//      when it has no ".").
std::vector<std::string> TargetCandidates(const std::string& patchPath, const std::string& targetName);

// The folder of a path ("." for a name alone, "/" for a name at the root) and the
// name after its last "/".
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

}  // namespace patcher
