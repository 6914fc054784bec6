#include "ui/core/XClass.h"

namespace ui {

void XClass::Create(XClass* owner) {
    Children = new ZList();
    SetOwner(owner);
}

std::int32_t XClass::AddChild(XClass* object) { return Children->Add(object); }

void XClass::RemoveChild(XClass* object) { Children->Delete(Children->IndexOf(object)); }

void XClass::SetOwner(XClass* newOwner) {
    if (newOwner == Owner) return;
    if (Owner != nullptr) Owner->RemoveChild(this);
    Owner = newOwner;
    if (newOwner != nullptr) newOwner->AddChild(this);
}

std::int32_t XClass::ChildCount() const { return Children != nullptr ? Children->Count : 0; }

XClass* XClass::Child(std::int32_t index) const {
    return Children != nullptr ? static_cast<XClass*>(Children->Get(index)) : nullptr;
}

void XClass::Destroy() {
    if (Children != nullptr) {
        // Each child's own destruction takes it out of this list, so walking from
        // the end keeps the remaining indexes valid.
        for (std::int32_t i = Children->Count - 1; i >= 0; --i) {
            if (i >= Children->Count) continue;  // a child took several siblings with it
            static_cast<XClass*>(Children->Get(i))->Free();
        }
        delete Children;
        Children = nullptr;
    }
    if (Owner != nullptr && Owner->Children != nullptr) {
        Owner->Children->Delete(Owner->Children->IndexOf(this));
    }
    Owner = nullptr;
}

void XClass::Free() {
    if (Freeing) return;  // a second request while the first one runs
    Freeing = true;
    ReleaseWatches();
    Destroy();
    delete this;
}

void XClass::ReleaseWatches() {
    ZWatch* w = Watches;
    Watches = nullptr;
    while (w != nullptr) {
        ZWatch* next = w->Next;
        w->Object = nullptr;
        w->Next = nullptr;
        w->Prev = nullptr;
        w = next;
    }
}

XClass::~XClass() { ReleaseWatches(); }

ZWatch::ZWatch(XClass* object) : Object(object) {
    if (object == nullptr || object->Freeing) {
        Object = nullptr;
        return;
    }
    Next = object->Watches;
    if (Next != nullptr) Next->Prev = this;
    object->Watches = this;
}

ZWatch::~ZWatch() {
    // A watch whose object was freed was unlinked then; only a live object's list
    // needs mending.
    if (Object == nullptr) return;
    if (Prev != nullptr) Prev->Next = Next;
    else Object->Watches = Next;
    if (Next != nullptr) Next->Prev = Prev;
}

}  // namespace ui
