#pragma once
// The places column of the file dialog: the folders a user goes to most, as file
// dialogs on Linux desktops list them: Home, the folder the program was started in,
// the desktop, the user's bookmarks (the file those dialogs keep, one "file://" URI a
// line with an optional label after a space) and the file system's root.
#include <string>
#include <string_view>
#include <vector>

namespace os::detail {

enum class PlaceKind { Home, Current, Desktop, Bookmark, Root };

struct Place {
    PlaceKind kind = PlaceKind::Root;
    std::string label;  // bytes, shown through ShownName
    std::string path;
    friend bool operator==(const Place&, const Place&) = default;
};

// What the places are made of, read from the system by UsersPlaceSources.
struct PlaceSources {
    std::string home;           // empty: none known
    std::string current;        // the process's current folder
    std::string desktop;        // empty: none
    std::string bookmarksText;  // the bookmarks file's contents; empty when it is missing
};

// The bookmarks in the file's order: only local folders ("file://" URIs, with their
// %XX escapes decoded); the label is the one given, or the folder's name.
std::vector<Place> ParseBookmarks(std::string_view text);

// Home, the current folder (unless it is home or the root), the desktop (unless it is
// home), the bookmarks and the root, each folder once, those that are not folders
// (now) left out.
std::vector<Place> ListPlaces(const PlaceSources& sources);

// The home folder ($HOME, else the password database), the current folder, the
// desktop (XDG_DESKTOP_DIR of the user's folder settings, else ~/Desktop) and the
// bookmarks file under $XDG_CONFIG_HOME (else ~/.config)/gtk-3.0.
PlaceSources UsersPlaceSources();

}  // namespace os::detail
