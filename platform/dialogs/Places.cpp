/*
 * Builds the list of places a file dialog offers: home, the current folder, the desktop, GTK
 * bookmarks and the root. UsersPlaceSources gathers the raw inputs from the environment and the
 * user's configuration files. ListPlaces turns them into entries, keeping only existing folders
 * and the first entry for each path. ParseBookmarks reads bookmark lines made of a file URI and an
 * optional label.
 */
#include "platform/dialogs/Places.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/dialogs/DialogPaths.h"
#include "platform/files/FileUri.h"

namespace os::detail {

namespace {

// The path of a "file://" URI with an empty or "localhost" host; empty for any other.
std::string PathOfFileUri(std::string_view uri) {
    // A non-file URI or a foreign host gives the empty path, which ParseBookmarks skips.
    const std::optional<std::string> path = LocalPathOfFileUri(uri);
    return path ? ResolvePath("/", *path) : std::string();
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file reads as empty text, which the parsers treat like a file
    // without entries.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// XDG_DESKTOP_DIR="$HOME/Desktop" in the user's folder settings; empty when absent.
std::string DesktopSetting(std::string_view settings, const std::string& home) {
    constexpr std::string_view kKey = "XDG_DESKTOP_DIR=\"";
    std::size_t at = 0;
    while (at < settings.size()) {
        std::size_t end = settings.find('\n', at);
        if (end == std::string_view::npos) end = settings.size();
        std::string_view line = settings.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, kKey.size()) != kKey) continue;
        line.remove_prefix(kKey.size());
        const std::size_t quote = line.find('"');
        if (quote == std::string_view::npos) return {};
        std::string value(line.substr(0, quote));
        // Only a leading "$HOME" is replaced: with home "/home/u", the value "$HOME/Desktop"
        // becomes "/home/u/Desktop".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // A relative or empty value counts as no setting, so the caller falls back to its default.
        return !value.empty() && value[0] == '/' ? value : std::string();
    }
    return {};
}

}  // namespace

std::vector<Place> ParseBookmarks(std::string_view text) {
    std::vector<Place> places;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // The CR is stripped so that files with CRLF line ends still give clean labels.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t space = line.find(' ');
        const std::string path = PathOfFileUri(line.substr(0, space));
        if (path.empty()) continue;
        // Everything after the first space is the label, spaces included.
        std::string label = space == std::string_view::npos ? std::string() : std::string(line.substr(space + 1));
        // Without a label, the last step of the path names the place, and the root is labelled
        // "/".
        if (label.empty()) label = path == "/" ? "/" : LastStep(path);
        places.push_back(Place{PlaceKind::Bookmark, label, path});
    }
    return places;
}

std::vector<Place> ListPlaces(const PlaceSources& s) {
    std::vector<Place> places;
    auto add = [&](PlaceKind kind, std::string label, const std::string& path) {
        // The first entry for a path wins, so a bookmark of the home folder is dropped in favour
        // of Home.
        if (path.empty() || !IsFolder(path)) return;
        for (const Place& p : places) {
            if (p.path == path) return;
        }
        places.push_back(Place{kind, std::move(label), path});
    };
    const std::string home = s.home.empty() ? std::string() : ResolvePath("/", s.home);
    add(PlaceKind::Home, "Home", home);
    // The current folder is skipped when it is the root, which is added at the end anyway.
    if (!s.current.empty() && s.current != "/") add(PlaceKind::Current, LastStep(s.current), s.current);
    if (!s.desktop.empty()) add(PlaceKind::Desktop, "Desktop", ResolvePath("/", s.desktop));
    for (Place& p : ParseBookmarks(s.bookmarksText)) add(PlaceKind::Bookmark, std::move(p.label), p.path);
    // The root comes last, even when a bookmark named it already.
    std::erase_if(places, [](const Place& p) { return p.path == "/"; });
    places.push_back(Place{PlaceKind::Root, "File system", "/"});
    return places;
}

PlaceSources UsersPlaceSources() {
    PlaceSources s;
    s.home = HomeFolder();
    s.current = CurrentFolder();
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME counts only when it is absolute; otherwise ".config" under the home folder
    // is used.
    std::string config = configHome != nullptr && configHome[0] == '/' ? configHome : std::string();
    if (config.empty() && !s.home.empty()) config = s.home + "/.config";
    if (!s.home.empty()) {
        s.desktop = DesktopSetting(config.empty() ? std::string() : ReadWhole(config + "/user-dirs.dirs"), s.home);
        // With no usable setting the desktop defaults to Desktop under home; ListPlaces drops it
        // if that folder does not exist.
        if (s.desktop.empty()) s.desktop = s.home + "/Desktop";
    }
    if (!config.empty()) s.bookmarksText = ReadWhole(config + "/gtk-3.0/bookmarks");
    return s;
}

}  // namespace os::detail
