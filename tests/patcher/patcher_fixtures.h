#pragma once
// Patches and folders for the patcher's tests.
#include <filesystem>
#include <set>
#include <string>

#include "tests/engine/format_reader/format_patch_builder.h"
#include "tests/platform/files/temp_folder.h"

namespace patcher::testing {

using engine::testing::Bytes;
using engine::testing::PatchBuilder;
using engine::testing::ToBytes;
using os::testing::ReadWholeFile;
using os::testing::TempFolder;
using os::testing::WriteWholeFile;

inline const std::string kOld = "The quick brown fox jumps over the lazy dog.";
inline const std::string kNew = "The quick red fox jumped over the lazy dog!!";

inline std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// kOld to kNew in the typed form, with an extended command among the ordinary ones.
inline std::string TypedPatch(const std::string& name) {
    PatchBuilder b(engine::StreamForm::Typed, name, ToBytes(kOld));
    b.Ordinary(engine::Copy, 10);                                      // "The quick "
    b.Ordinary(engine::Replace, 3).Raw("red");                         // old position 13
    b.Ordinary(engine::Skip, 2);                                       // old position 15
    b.Ordinary(engine::Copy, 9);                                       // " fox jump", old position 24
    b.Ordinary(engine::Replace, 1).Raw("e");                           // old position 25
    b.Ordinary(engine::Insert, 1).Raw("d");
    b.Extended(engine::Insert, engine::InsertFrom, 1, true, 0, 18);    // " over the lazy dog"
    b.Ordinary(engine::Insert, 0).Raw("!!");                           // tail
    return Text(b.bytes());
}

// kOld to kNew in the alternating form.
inline std::string AlternatingPatch(const std::string& name) {
    PatchBuilder b(engine::StreamForm::Alternating, name, ToBytes(kOld));
    b.AlternatingFirst(engine::Copy, 4);                 // "The "
    b.AlternatingNext(2).Raw("qu");                      // Replace
    b.AlternatingNext(4);                                // Copy "ick "
    b.AlternatingNext(14).Raw("red fox jumped");         // Replace, old position 24
    b.AlternatingNext(0).Raw(" over the lazy dog!!");    // tail
    return Text(b.bytes());
}

// The names in a folder, for checking that nothing appeared or went away.
inline std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace patcher::testing
