/*
 * Builds the texts for the message boxes by joining fixed words with the given path; a second or
 * third line follows kLineBreak. Where a system call failed, ErrorLine adds its number and the
 * library's reason. SizeQuestionText answers an empty string when no question is needed, and the
 * caller can test for that.
 */
#include "maker/Messages.h"

#include <cstring>

namespace maker {

namespace {
// "Error code N (reason)": the code as the message has always given it, and what it means.
std::string ErrorLine(int errorCode) {
    std::string line = "Error code " + std::to_string(errorCode);
    // Only a nonzero code gets a reason, so code 0 reads just "Error code 0".
    if (errorCode != 0) line += std::string(" (") + std::strerror(errorCode) + ")";
    return line;
}
}  // namespace

std::string CannotCreateOutputText(const std::string& outputPath, int errorCode) {
    std::string text = "File " + outputPath + " can not be created. Check if volume can be accessed for write.";
    // With the default code 0 the message stays a single line, with no error line.
    if (errorCode != 0) text += kLineBreak + ErrorLine(errorCode);
    return text;
}

std::string CannotCreateOutputText(const std::string& outputPath, const std::string& reason) {
    // This calls the int overload with its default 0, so the given reason becomes the second line,
    // with no error-code line.
    return CannotCreateOutputText(outputPath) + kLineBreak + reason;
}

std::string CannotOpenText(const std::string& path, int errorCode) {
    return "Cannot open file " + path + kLineBreak + ErrorLine(errorCode);
}

std::string NotRegularFileText(const std::string& path, bool folder) {
    return "Cannot open file " + path + kLineBreak +
           (folder ? std::string("It is a folder, not a file.")
                   : std::string("It is not a regular file (a pipe, device or socket)."));
}

std::string TooLargeText(const std::string& path) { return "Too large file " + path; }

std::string NoMemoryText() { return "Not enough memory to make the patch. Nothing was written."; }

std::string EqualFilesText() { return "Old and new files are equals to each other. Patch not needed."; }

std::string CannotWriteOutputText(const std::string& outputPath, int errorCode) {
    return "Can not create output file " + outputPath + kLineBreak + ErrorLine(errorCode);
}

std::string OutputIsInputText(const std::string& outputPath) {
    return "Can not create output file " + outputPath + kLineBreak +
           "It is the old or the new file, which the patch is made from.";
}

std::string CannotReadText(const std::string& path, int errorCode) {
    return "Cannot read file " + path + kLineBreak + ErrorLine(errorCode);
}

std::string SizeQuestionText(std::uint64_t imageSize, std::uint64_t newSize) {
    // The threshold uses integer division: for newSize 1000 it is 750, so imageSize 750 gives
    // empty, 800 gives "over 75%" and 1200 gives "greater". For newSize 0, any nonzero image asks.
    if (imageSize <= newSize * 3 / 4) return std::string();
    const char* how = imageSize > newSize ? "greater then" : "over 75% size of";
    return std::string("Output patch file is ") + how + " second file. Create patch file anyway?";
}

std::string OverwriteQuestionText(const std::string& outputPath) {
    return "File " + outputPath + " already exists. Overwrite?";
}

}  // namespace maker
