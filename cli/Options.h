#pragma once
// The command line of sarvelo-cli:  OLD NEW PATCH [--slow | --best | --compact] [--force] [--quiet]
#include <string>
#include <vector>

namespace cli {

struct Options {
    std::string oldPath;
    std::string newPath;
    std::string patchPath;
    bool slow = false;   // look for moved blocks inside literal stretches
    bool best = false;   // the smallest patch: stretches taken from anywhere in the old file
    bool compact = false;  // a patch in the second format: far smaller, applied only by our patcher
    bool force = false;  // replace an existing PATCH
    bool quiet = false;  // no progress bar, no summary
    bool help = false;
};

// Fills `options` from the arguments after the program name. Returns false, with a
// one-line reason in `error`, when they cannot be used. "--" ends the options, so a
// file whose name begins with "-" can still be named.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error);

// The text of --help.
const char* UsageText();

}  // namespace cli
