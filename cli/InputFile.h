#pragma once
// Reading an input file whole into one block of memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/ByteBlock.h"

namespace cli {

struct InputFile {
    support::ByteBlock block;  // huge pages for large files: the read touches every page once
    std::size_t size = 0;

    const std::uint8_t* data() const { return block.data(); }
};

enum class SizeLimit { Below4GiB, None };

// Reads `path` whole. Files of 4 GiB or more are refused unless `limit` is None, as
// are files that cannot be opened or read completely; `message` then holds the report.
bool ReadInputFile(const std::string& path, InputFile& file, std::string& message,
                   SizeLimit limit = SizeLimit::Below4GiB);

}  // namespace cli
