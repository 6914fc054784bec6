#pragma once
// The texts sarvelo reports in its message boxes. A line break inside a message is
// the character 13. Where a system call failed, its reason follows the message's own
// words.
#include <cstdint>
#include <string>

namespace maker {

inline constexpr char kLineBreak = '\r';

std::string CannotCreateOutputText(const std::string& outputPath, int errorCode = 0);      // message 1
// Message 1 with the reason in words, where no system call failed (an empty name, a
// folder).
std::string CannotCreateOutputText(const std::string& outputPath, const std::string& reason);
std::string CannotOpenText(const std::string& path, int errorCode);     // message 2
std::string NotRegularFileText(const std::string& path, bool folder);   // message 2, for what is not a file
std::string TooLargeText(const std::string& path);                      // message 3
std::string EqualFilesText();                                           // message 4
// A compact patch could not get the memory it needs.
std::string NoMemoryText();
std::string CannotWriteOutputText(const std::string& outputPath, int errorCode);  // message 5
std::string OutputIsInputText(const std::string& outputPath);           // message 5, output names an input
std::string CannotReadText(const std::string& path, int errorCode);
// The question asked when the patch is larger than three quarters of the new file;
// empty when it is not.
std::string SizeQuestionText(std::uint64_t imageSize, std::uint64_t newSize);
std::string OverwriteQuestionText(const std::string& outputPath);

}  // namespace maker
