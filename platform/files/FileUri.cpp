#include "platform/files/FileUri.h"

namespace os {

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
        // The "%" needs two more bytes after it, so "%4" at the end of the text is kept as it is.
        if (s[i] == '%' && i + 2 < s.size()) {
            const int high = HexValue(s[i + 1]);
            const int low = HexValue(s[i + 2]);
            if (high >= 0 && low >= 0) {
                // For example "%2F" gives 2*16+15 = 47, a "/".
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

std::optional<std::string> LocalPathOfFileUri(std::string_view uri, std::string_view hostName) {
    constexpr std::string_view kScheme = "file://";
    if (uri.substr(0, kScheme.size()) != kScheme) return std::nullopt;
    uri.remove_prefix(kScheme.size());
    const std::size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = uri.substr(0, slash);
    // An empty host, "localhost" or the given host name is accepted; an empty hostName matches no
    // other host.
    if (!host.empty() && host != "localhost" && (hostName.empty() || host != hostName)) return std::nullopt;
    std::string path = Unescape(uri.substr(slash));
    // "%00" would decode to a zero byte, and callers that use c_str() would stop at it.
    if (path.find('\0') != std::string::npos) return std::nullopt;
    return path;
}

}  // namespace os
