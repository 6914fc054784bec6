#include "BestRun.h"

#include <random>

#include "engine/ProgressSink.h"
#include "engine/best/BestPatch.h"

namespace engine::best::testing {

Bytes MakeBest(const Bytes& old, const Bytes& neu) {
    NullProgressSink sink;
    const PatchImage made = MakeBestPatchImage({old.data(), old.size(), neu.data(), neu.size()}, "folder/new.bin", sink);
    const std::uint8_t* p = made.image->Memory();
    return Bytes(p, p + made.image->Size());
}

Bytes Random(std::size_t size, std::uint8_t first, std::uint8_t last, unsigned seed) {
    std::mt19937 random(seed);
    Bytes b(size);
    for (auto& x : b) x = static_cast<std::uint8_t>(first + random() % (last - first + 1));
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Slice(const Bytes& b, std::size_t from, std::size_t to) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace engine::best::testing
