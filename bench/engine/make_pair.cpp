// make-pair KIND SIZE SEED DIR [EVERY]: writes DIR/old and DIR/new, a generated pair of
// files for bench/compare-peers, with about one edit per EVERY bytes (default 65536),
// and prints the pair's floor: the bytes of information the edits put into the new
// file (fresh content, the places and lengths of the edits), which no patch can beat.
//   KIND: insertions, deletions, inplace, moves, mixed, unrelated (random content),
//         or text-mixed (text content)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "testing/engine/GeneratedPairs.h"

namespace {

bool WriteAll(const std::string& path, const std::vector<std::uint8_t>& data) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    using engine::testing::Content;
    using engine::testing::Edit;
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: make-pair KIND SIZE SEED DIR [EVERY]\n");
        return 1;
    }
    const std::string kind = argv[1];
    engine::testing::PairRecipe recipe;
    recipe.size = std::strtoull(argv[2], nullptr, 10);
    recipe.seed = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    // About one edit per 64 KiB: files that share most of their content.
    recipe.editEvery = argc == 6 ? std::strtoull(argv[5], nullptr, 10) : 65536;
    if (kind == "insertions") recipe.edit = Edit::Insertions;
    else if (kind == "deletions") recipe.edit = Edit::Deletions;
    else if (kind == "inplace") recipe.edit = Edit::InPlace;
    else if (kind == "moves") recipe.edit = Edit::Moves;
    else if (kind == "mixed") recipe.edit = Edit::Mixed;
    else if (kind == "unrelated") recipe.edit = Edit::Unrelated;
    else if (kind == "text-mixed") {
        recipe.edit = Edit::Mixed;
        recipe.content = Content::Text;
    } else {
        std::fprintf(stderr, "make-pair: unknown kind %s\n", kind.c_str());
        return 1;
    }
    const engine::testing::GeneratedPair pair = engine::testing::MakePair(recipe);
    const std::string dir = argv[4];
    if (!WriteAll(dir + "/old", pair.oldData) || !WriteAll(dir + "/new", pair.newData)) {
        std::fprintf(stderr, "make-pair: cannot write into %s\n", dir.c_str());
        return 1;
    }
    std::printf("%.0f\n", std::ceil(pair.freshBits / 8));
    return 0;
}
