/*
 * Checks LocalPathOfFileUri against a table. Each URI, read with a given local host name, must
 * give its decoded path, or nullopt when it names another host, is malformed, is not a file URI,
 * or decodes to a NUL byte.
 */
#include "platform/files/FileUri.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

TEST(FileUri, LocalPathsAreDecodedAndOthersRefused) {
    struct Case {
        std::string uri;
        std::string host;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"file:///home/u/My%20Work", "", "/home/u/My Work"},
        {"file://localhost/srv/data", "", "/srv/data"},
        {"file://box/srv/data", "box", "/srv/data"},
        {"file://other/srv/data", "box", std::nullopt},
        {"file://other/srv/data", "", std::nullopt},
        {"file:///a/%e2%82%AC", "", "/a/\xe2\x82\xac"},
        {"file:///a/100%", "", "/a/100%"},    // a "%" without two hex digits stays
        {"file:///a/%zz", "", "/a/%zz"},
        {"file:///a/%00b", "", std::nullopt},  // would name /a/ cut short
        {"file://", "", std::nullopt},
        {"file:/tmp", "", std::nullopt},
        {"sftp://host/x", "host", std::nullopt},
        {"", "", std::nullopt},
    };
    // The URI is printed with any mismatch so the failing row can be found.
    for (const Case& c : cases) {
        EXPECT_EQ(os::LocalPathOfFileUri(c.uri, c.host), c.path) << c.uri;
    }
}

}  // namespace
