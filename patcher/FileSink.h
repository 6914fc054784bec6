#pragma once
// The replay's output into an open file, gathered into large writes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/format/Replay.h"
#include "platform/files/Files.h"

namespace patcher {

class FileSink final : public engine::ByteSink {
public:
    // `stopRequested` (may be null) is asked before each write; once it says yes,
    // writing fails.
    explicit FileSink(os::FileHandle file, bool (*stopRequested)() = nullptr);

    // Returns false once any write has failed or a stop was requested.
    bool Write(const std::uint8_t* data, std::size_t size) override;

    // Writes out what is gathered. Returns false when this or an earlier write failed.
    bool Flush();

private:
    bool WriteOut(const std::uint8_t* data, std::size_t size);

    os::FileHandle file_;
    bool (*stopRequested_)();
    std::vector<std::uint8_t> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

}  // namespace patcher
