/*
 * Turns the arguments after the program name into Options. Flags are matched exactly, and
 * everything else is collected as a path. The flag combinations are checked first, then the number
 * of paths, then empty names. --help returns before any of these checks, so it succeeds whatever
 * else is given. UsageText holds the text that main prints for it.
 */
#include "cli/Options.h"

#include <string>

namespace cli {

bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (const std::string& a : arguments) {
        // A lone "-" and an empty argument are too short to be options, so they become paths;
        // after "--", even "--force" is a path.
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            paths.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--slow") {
            options.slow = true;
        } else if (a == "--best") {
            options.best = true;
        } else if (a == "--compact") {
            options.compact = true;
        } else if (a == "--force") {
            options.force = true;
        } else if (a == "--quiet" || a == "-q") {
            options.quiet = true;
        } else if (a == "--help" || a == "-h") {
            options.help = true;
        } else {
            // The first unknown option stops parsing, and any flags seen before it stay set in
            // options.
            error = "unknown option " + a;
            return false;
        }
    }
    if (options.help) return true;
    // Conflicts are checked before the path count, so "--compact --slow a" reports the conflict.
    // When both --slow and --best come with --compact, --slow is the one named.
    if (options.compact && (options.slow || options.best)) {
        error = std::string("--compact cannot be used together with ") + (options.slow ? "--slow" : "--best") +
                " (it makes a patch of its own kind)";
        return false;
    }
    if (options.best && options.slow) {
        error = "--best and --slow cannot be used together (--best already finds moved blocks anywhere)";
        return false;
    }
    if (paths.size() != 3) {
        // Example: two paths give the text asking for three file names, and four give the too-many
        // text.
        error = paths.size() < 3 ? "three file names are needed: OLD NEW PATCH" : "too many file names";
        return false;
    }
    options.oldPath = paths[0];
    options.newPath = paths[1];
    options.patchPath = paths[2];
    // An empty name can only arrive as a path, because it is too short to be an option; the first
    // empty one of the three is the one reported.
    for (const std::string* p : {&options.oldPath, &options.newPath, &options.patchPath}) {
        if (p->empty()) {
            error = "a file name is empty";
            return false;
        }
    }
    return true;
}

const char* UsageText() {
    return "Usage: sarvelo-cli OLD NEW PATCH [--slow | --best | --compact] [--force] [--quiet]\n"
           "\n"
           "Makes PATCH, a patch that turns the file OLD into the file NEW. The patcher\n"
           "applies it to the file named like NEW in the folder of the patch.\n"
           "\n"
           "  --slow    also look for moved blocks inside changed stretches (slower)\n"
           "  --best    the smallest patch: take stretches from anywhere in OLD (uses\n"
           "            about 4 bytes of memory per byte of OLD; any patcher applies it)\n"
           "  --compact a compact patch: usually a small fraction of the others' size,\n"
           "            checked when applied (a damaged patch is refused), for files of\n"
           "            any size; only Patcher 2 or later applies it\n"
           "  --force   replace PATCH if it exists\n"
           "  --quiet   no progress bar and no summary\n"
           "  --help    show this text\n"
           "\n"
           "PATCH is written to a temporary file in its folder and renamed into place only\n"
           "when it is complete and on disk; Ctrl-C stops the work and writes nothing.\n"
           "\n"
           "Exit status:\n"
           "  0  the patch was written\n"
           "  1  an error; nothing was written\n"
           "  2  OLD and NEW are equal; no patch is needed and nothing was written\n"
           "  3  cancelled (SIGINT, SIGTERM or SIGHUP); nothing was written\n";
}

}  // namespace cli
