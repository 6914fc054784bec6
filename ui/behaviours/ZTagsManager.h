#pragma once
// Named tags: any number of further values attached to a control under text names,
// without new fields in the control classes. The store takes over the Tag slot of
// controls through the control hooks: the slot then holds a list whose entry 0 is
// the ordinary tag and whose further entries are named-tag records; GetTag and SetTag
// keep working as before.
#include <cstdint>
#include <string>

#include "ui/core/Hooks.h"
#include "ui/core/XObject.h"

namespace ui {

class XControl;

// What a named tag's value is, and who owns it.
inline constexpr std::uint8_t TagPlain = 0;  // a value, not owned
inline constexpr std::uint8_t TagBlock = 1;  // a memory block (malloc) owned by the tag
inline constexpr std::uint8_t TagText = 2;   // a zero-terminated text, copied

class ZTagsManager : public XObject {
public:
    ZTagsManager();

    void SetNamedTag(XControl* control, const std::string& name, std::uint8_t kind, const void* value);
    // The value of the tag of that name (exact case), or null; a text tag gives the
    // address of its copy.
    void* GetNamedTag(XControl* control, const std::string& name);

    ControlEvent PreviousDestroyHook;
    bool RawAccess = false;

private:
    void GetHandler(XControl* control, void*& tag);
    void SetHandler(XControl* control, void* tag);
    void DestroyHandler(XControl* control);
};

// The one store of the program; never destroyed while it runs.
extern ZTagsManager* TagsManager;

void InstallNamedTags();
// Frees the store and its hooks (the program's end; tests).
void FreeNamedTags();

void SetNamedTag(XControl* control, const std::string& name, std::uint8_t kind, const void* value);
void* GetNamedTag(XControl* control, const std::string& name);

}  // namespace ui
