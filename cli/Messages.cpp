/*
 * Builds the texts sarvelo-cli reports and writes them to standard error. Each builder joins the
 * path with fixed words, and some add the system's text for an error code through strerror. Report
 * then sends a finished text with a final line break and flushes it at once.
 */
#include "cli/Messages.h"

#include <cstdio>
#include <cstring>

namespace cli {

namespace {

// The system's words for an error code, in brackets.
std::string Reason(int errorCode) { return std::string(" (") + std::strerror(errorCode) + ")"; }

}  // namespace

std::string CannotCreateText(const std::string& patchPath, int errorCode) {
    std::string text = "File " + patchPath + " can not be created. Check if volume can be accessed for write.";
    // Unlike the other texts, the reason goes on its own line without brackets or a number, and it
    // is left out entirely for code 0, the default.
    if (errorCode != 0) text += "\n" + std::string(std::strerror(errorCode));
    return text;
}

std::string CannotOpenText(const std::string& path, int errorCode) {
    return "Cannot open file " + path + "\nError code " + std::to_string(errorCode) + Reason(errorCode);
}

std::string NotRegularText(const std::string& path) {
    return "Cannot open file " + path + "\nNot a regular file (a pipe, a device, a folder, or a file of unknown size)";
}

std::string ChangedText(const std::string& path) {
    return "Cannot open file " + path + "\nIt changed while it was read";
}

std::string PatchNotRegularText(const std::string& patchPath) {
    return "File " + patchPath + " is not a regular file; it is not replaced, not even with --force.";
}

std::string PatchIsInputText(const std::string& patchPath, const std::string& inputPath) {
    return "File " + patchPath + " is the same file as " + inputPath + "; it is not replaced, not even with --force.";
}

std::string TooLargeText(const std::string& path) { return "Too large file " + path; }

std::string EqualFilesText() { return "Old and new files are equals to each other. Patch not needed."; }

std::string CannotWriteText(const std::string& patchPath, int errorCode) {
    return "Can not create output file " + patchPath + "\nError code " + std::to_string(errorCode) + Reason(errorCode);
}

std::string ExistsText(const std::string& patchPath) {
    return "File " + patchPath + " already exists. Use --force to overwrite it.";
}

std::string SizeWarningText(std::uint64_t imageSize, std::uint64_t newSize) {
    // Integer arithmetic: for a new file of 1000 bytes the limit is 750, so an image of 750 gives
    // no warning, 800 gets the 75% wording and 1200 the greater wording.
    if (imageSize <= newSize * 3 / 4) return {};
    return std::string("Output patch file is ") + (imageSize > newSize ? "greater then" : "over 75% size of") +
           " second file.";
}

void Report(const std::string& text) {
    // With standard error closed (a pipe whose reader went away) the report is lost;
    // that is no reason to stop.
    std::fwrite(text.data(), 1, text.size(), stderr);
    // The line break is added here, so the texts are built without a trailing one.
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace cli
