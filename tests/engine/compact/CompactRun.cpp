#include "tests/engine/compact/CompactRun.h"

#include "engine/compact/CompactPatch.h"
#include "engine/format/CompactReplay.h"

namespace engine::compact::testing {

Bytes MakeCompact(const Bytes& old, const Bytes& neu) {
    NullProgressSink sink;
    CompactPatch made = MakeCompactPatch({old.data(), old.size(), neu.data(), neu.size()}, "folder/new.bin", sink);
    return std::move(made.bytes);
}

std::optional<Bytes> ApplyCompact(const Bytes& patch, const Bytes& old, std::string* error) {
    Bytes out;
    if (!ApplyCompactToBuffer(patch.data(), patch.size(), old.data(), old.size(), out, error)) return std::nullopt;
    return out;
}

}  // namespace engine::compact::testing
