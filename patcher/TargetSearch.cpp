/*
 * Builds the list of paths where a patch's target may lie, and splits a path into its folder and
 * its last name, all by string work on "/" and "." without touching the file system.
 */
#include "patcher/TargetSearch.h"

namespace patcher {

bool IsPlainFileName(const std::string& name) {
    return name.find('/') == std::string::npos && name != "." && name != "..";
}

std::vector<std::string> TargetCandidates(const std::string& patchPath, const std::string& targetName) {
    const std::size_t slash = patchPath.rfind('/');
    // For "p/v2.diff" and "tool.bin" the three candidates come out as "p/tool.bin", "tool.bin" and
    // "p/v2.bin"; a patch path without "/" leaves the first candidate as the bare name.
    const std::string first = (slash == std::string::npos ? std::string() : patchPath.substr(0, slash + 1)) + targetName;

    const std::size_t firstSlash = first.rfind('/');
    const std::string second = firstSlash == std::string::npos ? first : first.substr(firstSlash + 1);

    const std::size_t dot = second.rfind('.');
    std::string third = dot == std::string::npos ? second : second.substr(dot);
    const std::size_t patchDot = patchPath.rfind('.');
    if (patchDot != std::string::npos) third = patchPath.substr(0, patchDot) + third;

    return {first, second, third};
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // A trailing "/" counts as the last one: "a/" gives folder "a" here and an empty name from
    // NameOf.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace patcher
