#include "ui/behaviours/ZTagsManager.h"

#include <cstdlib>
#include <cstring>

#include "ui/core/XControl.h"
#include "ui/core/ZList.h"

namespace support {

ZTagsManager* TagsManager = nullptr;

namespace {

struct NamedTag {
    char* name;
    std::uint8_t kind;
    void* value;
};

char* CopyText(const char* text) {
    const std::size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(n));
    if (copy != nullptr) std::memcpy(copy, text, n);
    return copy;
}

void ReleaseValue(NamedTag* tag) {
    if ((tag->kind == TagBlock || tag->kind == TagText) && tag->value != nullptr) std::free(tag->value);
    tag->value = nullptr;
}

void SetValue(NamedTag* tag, std::uint8_t kind, const void* value) {
    ReleaseValue(tag);
    tag->kind = kind;
    if (kind == TagText) tag->value = value != nullptr ? CopyText(static_cast<const char*>(value)) : nullptr;
    else if (kind == TagPlain || kind == TagBlock) tag->value = const_cast<void*>(value);
}

// The raw slot, read and written past the hooks.
ui::ZList* Slot(ui::XControl* control) { return static_cast<ui::ZList*>(control->Tag); }

}  // namespace

ZTagsManager::ZTagsManager() {
    ui::GetTagHook = ui::GetTagEvent::Bind<&ZTagsManager::GetHandler>(this);
    ui::SetTagHook = ui::SetTagEvent::Bind<&ZTagsManager::SetHandler>(this);
    PreviousDestroyHook = ui::ControlDestroyedHook;
    ui::ControlDestroyedHook = ui::ControlEvent::Bind<&ZTagsManager::DestroyHandler>(this);
}

void ZTagsManager::GetHandler(ui::XControl* control, void*& tag) {
    ui::ZList* list = Slot(control);
    if (list == nullptr) tag = nullptr;
    else if (RawAccess) tag = list;
    else tag = list->Count > 0 ? list->Get(0) : nullptr;
}

void ZTagsManager::SetHandler(ui::XControl* control, void* tag) {
    ui::ZList* list = Slot(control);
    if (list == nullptr) {
        list = new ui::ZList();
        control->Tag = list;
    }
    if (list->Count > 0) list->Put(0, tag);
    else list->Add(tag);
}

void ZTagsManager::DestroyHandler(ui::XControl* control) {
    if (ui::ZList* list = Slot(control)) {
        for (std::int32_t i = 1; i < list->Count; ++i) {
            auto* tag = static_cast<NamedTag*>(list->Get(i));
            ReleaseValue(tag);
            std::free(tag->name);
            delete tag;
        }
        delete list;
        control->Tag = nullptr;
    }
    if (PreviousDestroyHook) PreviousDestroyHook(control);
}

void ZTagsManager::SetNamedTag(ui::XControl* control, const std::string& name, std::uint8_t kind,
                               const void* value) {
    RawAccess = true;
    ui::ZList* list = Slot(control);
    if (list == nullptr) {
        list = new ui::ZList();
        control->Tag = list;
    }
    if (list->Count == 0) list->Add(nullptr);
    for (std::int32_t i = 1; i < list->Count; ++i) {
        auto* tag = static_cast<NamedTag*>(list->Get(i));
        if (name == tag->name) {
            SetValue(tag, kind, value);
            RawAccess = false;
            return;
        }
    }
    auto* tag = new NamedTag{CopyText(name.c_str()), TagPlain, nullptr};
    list->Add(tag);
    SetValue(tag, kind, value);
    RawAccess = false;
}

void* ZTagsManager::GetNamedTag(ui::XControl* control, const std::string& name) {
    ui::ZList* list = Slot(control);
    if (list == nullptr) return nullptr;
    for (std::int32_t i = 1; i < list->Count; ++i) {
        auto* tag = static_cast<NamedTag*>(list->Get(i));
        if (name == tag->name) return tag->value;
    }
    return nullptr;
}

void InstallNamedTags() {
    if (TagsManager == nullptr) TagsManager = new ZTagsManager();
}

void FreeNamedTags() {
    if (TagsManager == nullptr) return;
    if (ui::GetTagHook.Obj == TagsManager) ui::GetTagHook = {};
    if (ui::SetTagHook.Obj == TagsManager) ui::SetTagHook = {};
    if (ui::ControlDestroyedHook.Obj == TagsManager) ui::ControlDestroyedHook = TagsManager->PreviousDestroyHook;
    delete TagsManager;
    TagsManager = nullptr;
}

void SetNamedTag(ui::XControl* control, const std::string& name, std::uint8_t kind, const void* value) {
    if (TagsManager != nullptr) TagsManager->SetNamedTag(control, name, kind, value);
}

void* GetNamedTag(ui::XControl* control, const std::string& name) {
    return TagsManager != nullptr ? TagsManager->GetNamedTag(control, name) : nullptr;
}

}  // namespace support
