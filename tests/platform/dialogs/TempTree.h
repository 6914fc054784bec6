#pragma once
// A temporary folder with a small tree of files and folders, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace os::test {

class TempTree {
public:
    // Paths ending in "/" are folders, the others files (their parents are made).
    explicit TempTree(std::initializer_list<std::string> paths) {
        char pattern[] = "/tmp/dialogs-test-XXXXXX";
        root_ = ::mkdtemp(pattern);
        for (const std::string& p : paths) {
            const std::filesystem::path full = root_ + "/" + p;
            if (!p.empty() && p.back() == '/') {
                std::filesystem::create_directories(full);
            } else {
                std::filesystem::create_directories(full.parent_path());
                std::ofstream(full) << p;
            }
        }
    }
    ~TempTree() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Root() const { return root_; }
    std::string operator/(const std::string& p) const { return root_ + "/" + p; }

private:
    std::string root_;
};

}  // namespace os::test
