#include "platform/display/x11/UriList.h"

namespace os::x11 {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%20" and the like become their byte; a "%" without two hex digits stays.
std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            const int high = HexValue(s[i + 1]);
            const int low = HexValue(s[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

}  // namespace

std::vector<std::string> LocalFilesOfUriList(std::string_view list, std::string_view hostName) {
    std::vector<std::string> files;
    constexpr std::string_view kScheme = "file://";
    while (!list.empty()) {
        const std::size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#' || line.substr(0, kScheme.size()) != kScheme) continue;
        line.remove_prefix(kScheme.size());
        const std::size_t slash = line.find('/');
        if (slash == std::string_view::npos) continue;
        const std::string_view host = line.substr(0, slash);
        if (!host.empty() && host != "localhost" && host != hostName) continue;
        std::string path = Unescape(line.substr(slash));
        // A path holds no zero byte; an escaped one would cut it short unseen.
        if (path.find('\0') != std::string::npos) continue;
        files.push_back(std::move(path));
    }
    return files;
}

}  // namespace os::x11
