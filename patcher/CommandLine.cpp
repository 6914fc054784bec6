/*
 * Cuts the program's name off the front of a command line and turns what is left into the patch
 * path.
 */
#include "patcher/CommandLine.h"

#include "support/Text.h"

namespace patcher {

std::string PatchPathFromCommandLine(std::string line) {
    std::string programName;
    if (!line.empty() && line.front() == '"') {
        // Blanking the opening quote lets the split stop at the closing quote rather than at the
        // opening one.
        line.front() = ' ';
        support::SplitAtChars(line, "\"", programName);
    } else {
        support::SplitAtChars(line, " ", programName);
    }
    std::string path = support::TrimBoth(line);
    if (!path.empty() && path.front() == '"') path.erase(0, 1);
    if (!path.empty() && path.back() == '"') path.pop_back();
    return support::TrimBoth(path);
}

}  // namespace patcher
