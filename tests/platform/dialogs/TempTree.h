#pragma once
// A temporary folder with a small tree of files and folders, removed afterwards.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "tests/platform/files/temp_folder.h"

namespace os::test {

class TempTree {
public:
    // Paths ending in "/" are folders, the others files (their parents are made).
    explicit TempTree(std::initializer_list<std::string> paths = {}) {
        for (const std::string& p : paths) {
            const std::filesystem::path full = folder_ / p;
            if (!p.empty() && p.back() == '/') {
                std::filesystem::create_directories(full);
            } else {
                std::filesystem::create_directories(full.parent_path());
                std::ofstream(full) << p;
            }
        }
    }

    const std::string& Root() const { return folder_.path(); }
    std::string operator/(const std::string& p) const { return folder_ / p; }

private:
    os::testing::TempFolder folder_;
};

}  // namespace os::test
