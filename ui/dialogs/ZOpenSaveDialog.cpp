/*
 * Turns the dialog's settings into a platform open/save request. PlatformFlags maps Options bits
 * through a table, and PlatformFilter turns the bar-separated filter into a zero-separated list.
 * Execute fills a zeroed name buffer from FileName, picks the open or save call by OpenDialog, and
 * copies the answer back into FileName.
 */
#include "ui/dialogs/ZOpenSaveDialog.h"

#include <vector>

#include "platform/dialogs/FileDialog.h"
#include "ui/core/XApplet.h"

namespace ui {

namespace {

constexpr std::uint32_t kNameBufferSize = 65521;

struct OptionFlag {
    std::uint16_t option;
    std::uint32_t flag;
};
// Each set Options bit adds its platform flag. A bit with no entry here adds nothing, and the
// order of entries does not matter since flags are only ORed together.
constexpr OptionFlag kOptionFlags[] = {
    {OptCreatePrompt, os::OFN_CREATEPROMPT},       {OptExtensionDifferent, os::OFN_EXTENSIONDIFFERENT},
    {OptFileMustExist, os::OFN_FILEMUSTEXIST},     {OptHideReadOnly, os::OFN_HIDEREADONLY},
    {OptNoChangeDir, os::OFN_NOCHANGEDIR},         {OptNoDereferenceLinks, os::OFN_NODEREFERENCELINKS},
    {OptMultiSelect, os::OFN_ALLOWMULTISELECT},    {OptNoNetworkButton, os::OFN_NONETWORKBUTTON},
    {OptNoReadOnlyReturn, os::OFN_NOREADONLYRETURN}, {OptOverwritePrompt, os::OFN_OVERWRITEPROMPT},
    {OptPathMustExist, os::OFN_PATHMUSTEXIST},     {OptReadOnly, os::OFN_READONLY},
};

}  // namespace

std::uint32_t ZOpenSaveDialog::PlatformFlags() const {
    std::uint32_t flags = os::OFN_EXPLORER | os::OFN_LONGNAMES;
    for (const OptionFlag& of : kOptionFlags) {
        if (Options & of.option) flags |= of.flag;
    }
    return flags;
}

std::string ZOpenSaveDialog::PlatformFilter() const {
    if (Filter.empty()) return std::string();
    std::string list = Filter;
    // Example: "Text|*.txt" becomes "Text", 0, "*.txt", and then one more 0 is appended.
    for (char& c : list) {
        if (c == '|') c = '\0';
    }
    list.push_back('\0');
    return list;
}

bool ZOpenSaveDialog::Execute() {
    os::OPENFILENAME request;
    if (Applet != nullptr) {
        request.owner = Applet->ActiveWindow != nullptr ? Applet->ActiveWindow->Handle : Applet->Handle;
    }
    // The list ends with an empty string: the string's own terminator adds the last 0.
    const std::string filter = PlatformFilter();
    request.filter = filter.empty() ? nullptr : filter.c_str();
    request.filterIndex = static_cast<std::uint32_t>(FilterIndex);
    // The dialog opens with FileName in its name field (a name proposed for saving);
    // the answer replaces it.
    std::vector<char> name(kNameBufferSize, '\0');
    // copy writes no terminator, but the buffer starts all zero and copy stops one byte short of
    // its end, so the name stays zero-terminated. A longer FileName is cut.
    FileName.copy(name.data(), kNameBufferSize - 1);
    request.file = name.data();
    request.maxFile = kNameBufferSize;
    request.initialDir = InitialFolder.c_str();
    request.title = Title.c_str();
    request.defExt = DefaultExtension.c_str();
    request.flags = PlatformFlags();
    const bool chosen = OpenDialog ? os::GetOpenFileName(&request) : os::GetSaveFileName(&request);
    // A cancelled or failed dialog empties FileName, so the proposed name is gone afterwards.
    if (!chosen) {
        FileName.clear();
        return false;
    }
    FileName = name.data();
    return true;
}

}  // namespace ui
