/*
 * Reads a file whole through ReadWholeFile, giving it a size test that refuses 4 GiB or more
 * unless the limit is None, and turns each failure kind into its report text.
 */
#include "cli/InputFile.h"

#include "cli/Messages.h"
#include "support/WholeFileRead.h"

namespace cli {

bool ReadInputFile(const std::string& path, InputFile& file, std::string& message, SizeLimit limit) {
    const support::WholeFileResult read = support::ReadWholeFile(
        path, file.block, [limit](std::uint64_t size) { return limit == SizeLimit::None || size >> 32 == 0; });
    switch (read.error) {
    // The size is set only on success.
    case support::WholeFileError::None: file.size = static_cast<std::size_t>(read.size); return true;
    case support::WholeFileError::Refused: message = TooLargeText(path); return false;
    case support::WholeFileError::NotRegular: message = NotRegularText(path); return false;
    case support::WholeFileError::Changed: message = ChangedText(path); return false;
    // Any other failure reports the code that came with it.
    default: message = CannotOpenText(path, read.code); return false;
    }
}

}  // namespace cli
