/*
 * Stores any number of named values per control by replacing the control's Tag slot with a ZList.
 * Entry 0 of that list holds the ordinary tag, and entries from 1 on hold NamedTag records. The
 * constructor binds the get and set hooks to entry 0. It also chains itself into the destroy hook,
 * which frees the records and the list. While RawAccess is set, the get hook hands out the list
 * itself. The free functions forward to the single TagsManager that InstallNamedTags creates, and
 * FreeNamedTags gives back only those hooks that still point at it.
 */
#include "ui/behaviours/ZTagsManager.h"

#include <cstdlib>
#include <cstring>

#include "ui/core/XControl.h"
#include "ui/core/ZList.h"

namespace ui {

ZTagsManager* TagsManager = nullptr;

namespace {

// One named value: name is a malloc copy freed together with the record, and kind says whether
// value is owned by the record.
struct NamedTag {
    char* name;
    std::uint8_t kind;
    void* value;
};

// Copies the text with its terminator into malloc memory. The result is null when allocation
// fails, which leaves that name or text value null.
char* CopyText(const char* text) {
    const std::size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(n));
    if (copy != nullptr) std::memcpy(copy, text, n);
    return copy;
}

// Frees only what the tag owns (a block or a text copy); a plain value is left alone. Clearing
// value makes a second release do nothing.
void ReleaseValue(NamedTag* tag) {
    if ((tag->kind == TagBlock || tag->kind == TagText) && tag->value != nullptr) std::free(tag->value);
    tag->value = nullptr;
}

// The old value is released first, so replacing a text tag frees its earlier copy. A kind other
// than the three stores nothing, and value stays null from the release.
void SetValue(NamedTag* tag, std::uint8_t kind, const void* value) {
    ReleaseValue(tag);
    tag->kind = kind;
    if (kind == TagText) tag->value = value != nullptr ? CopyText(static_cast<const char*>(value)) : nullptr;
    else if (kind == TagPlain || kind == TagBlock) tag->value = const_cast<void*>(value);
}

// The raw slot, read and written past the hooks.
ZList* Slot(XControl* control) { return static_cast<ZList*>(control->Tag); }

}  // namespace

ZTagsManager::ZTagsManager() {
    GetTagHook = GetTagEvent::Bind<&ZTagsManager::GetHandler>(this);
    SetTagHook = SetTagEvent::Bind<&ZTagsManager::SetHandler>(this);
    // The earlier destroy hook is kept before being replaced, so DestroyHandler can pass every
    // destruction on down the chain.
    PreviousDestroyHook = ControlDestroyedHook;
    ControlDestroyedHook = ControlEvent::Bind<&ZTagsManager::DestroyHandler>(this);
}

// No list reads as a null tag, and so does an empty list; otherwise the ordinary tag is entry 0.
void ZTagsManager::GetHandler(XControl* control, void*& tag) {
    ZList* list = Slot(control);
    if (list == nullptr) tag = nullptr;
    else if (RawAccess) tag = list;
    else tag = list->Count > 0 ? list->Get(0) : nullptr;
}

// The list is created on the first write. Entry 0 is overwritten in place when present, so named
// records at 1 and above keep their positions.
void ZTagsManager::SetHandler(XControl* control, void* tag) {
    ZList* list = Slot(control);
    if (list == nullptr) {
        list = new ZList();
        control->Tag = list;
    }
    if (list->Count > 0) list->Put(0, tag);
    else list->Add(tag);
}

void ZTagsManager::DestroyHandler(XControl* control) {
    if (ZList* list = Slot(control)) {
        // Starts at 1 because entry 0 is the ordinary tag, which the store does not own.
        for (std::int32_t i = 1; i < list->Count; ++i) {
            auto* tag = static_cast<NamedTag*>(list->Get(i));
            ReleaseValue(tag);
            std::free(tag->name);
            delete tag;
        }
        delete list;
        control->Tag = nullptr;
    }
    // Runs even for controls without a list, so the earlier handler sees every destruction, after
    // this store has freed its part.
    if (PreviousDestroyHook) PreviousDestroyHook(control);
}

void ZTagsManager::SetNamedTag(XControl* control, const std::string& name, std::uint8_t kind,
                               const void* value) {
    // While this runs, the get hook returns the list itself rather than entry 0.
    RawAccess = true;
    ZList* list = Slot(control);
    if (list == nullptr) {
        list = new ZList();
        control->Tag = list;
    }
    // A null placeholder for entry 0 makes named records start at 1 even before any ordinary tag
    // was set; the get hook then reads null.
    if (list->Count == 0) list->Add(nullptr);
    for (std::int32_t i = 1; i < list->Count; ++i) {
        auto* tag = static_cast<NamedTag*>(list->Get(i));
        // The comparison is exact and case-sensitive. The first match is updated in place, so a
        // name is never stored twice.
        if (name == tag->name) {
            SetValue(tag, kind, value);
            RawAccess = false;
            return;
        }
    }
    // The record starts as plain with a null value, so SetValue's release has nothing to free.
    auto* tag = new NamedTag{CopyText(name.c_str()), TagPlain, nullptr};
    list->Add(tag);
    SetValue(tag, kind, value);
    RawAccess = false;
}

// A linear search from index 1. A missing name, a missing list and a stored null all give null.
void* ZTagsManager::GetNamedTag(XControl* control, const std::string& name) {
    ZList* list = Slot(control);
    if (list == nullptr) return nullptr;
    for (std::int32_t i = 1; i < list->Count; ++i) {
        auto* tag = static_cast<NamedTag*>(list->Get(i));
        if (name == tag->name) return tag->value;
    }
    return nullptr;
}

void InstallNamedTags() {
    // A second call keeps the existing store and its hooks.
    if (TagsManager == nullptr) TagsManager = new ZTagsManager();
}

void FreeNamedTags() {
    if (TagsManager == nullptr) return;
    // Each hook is cleared or restored only while it still belongs to this store, so a hook
    // installed later by other code stays.
    if (GetTagHook.Obj == TagsManager) GetTagHook = {};
    if (SetTagHook.Obj == TagsManager) SetTagHook = {};
    if (ControlDestroyedHook.Obj == TagsManager) ControlDestroyedHook = TagsManager->PreviousDestroyHook;
    delete TagsManager;
    TagsManager = nullptr;
}

void SetNamedTag(XControl* control, const std::string& name, std::uint8_t kind, const void* value) {
    if (TagsManager != nullptr) TagsManager->SetNamedTag(control, name, kind, value);
}

void* GetNamedTag(XControl* control, const std::string& name) {
    return TagsManager != nullptr ? TagsManager->GetNamedTag(control, name) : nullptr;
}

}  // namespace ui
