#pragma once
// The texts sarvelo-cli reports, shared with the windowed maker's messages where the
// same thing happens.
#include <cstdint>
#include <string>

namespace cli {

enum ExitCode : int { ExitWritten = 0, ExitError = 1, ExitEqual = 2, ExitCancelled = 3 };

// The output folder is not writable; the system's reason follows when `errorCode` is not 0.
std::string CannotCreateText(const std::string& patchPath, int errorCode = 0);
std::string CannotOpenText(const std::string& path, int errorCode);       // a file cannot be opened or read
std::string TooLargeText(const std::string& path);                        // 4 GiB or more
std::string EqualFilesText();                                             // nothing to patch
std::string CannotWriteText(const std::string& patchPath, int errorCode); // writing the patch failed
std::string ExistsText(const std::string& patchPath);                     // PATCH exists, no --force
std::string NotRegularText(const std::string& path);                      // an input is a pipe, a device...
std::string ChangedText(const std::string& path);                         // an input was written to while read
std::string PatchNotRegularText(const std::string& patchPath);            // PATCH is a folder, a link, a device...
std::string PatchIsInputText(const std::string& patchPath, const std::string& inputPath);  // PATCH is OLD or NEW

// The size warning, or empty text when the image is at most 3/4 of the new file.
std::string SizeWarningText(std::uint64_t imageSize, std::uint64_t newSize);

// Writes a message to standard error, one line per line break.
void Report(const std::string& text);

}  // namespace cli
