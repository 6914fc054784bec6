/*
 * Keeps ZList's entries in one malloc'd array of pointers, grown by one slot per Add through
 * SetCapacity and released by Clear or the destructor. Removals shift later entries down, so
 * indices stay dense from 0 to Count - 1; out-of-range reads give null, and out-of-range writes or
 * deletes do nothing.
 */
#include "ui/core/ZList.h"

#include <cstdlib>
#include <cstring>

namespace ui {

ZList::~ZList() { Clear(); }

void ZList::SetCapacity(std::int32_t n) {
    // Capacity never drops below Count; SetCapacity(0) on an empty list frees the array.
    if (n < Count) n = Count;
    if (n == Capacity) return;
    void** items = nullptr;
    if (n > 0) {
        items = static_cast<void**>(std::malloc(static_cast<std::size_t>(n) * sizeof(void*)));
        if (items == nullptr) return;  // the list keeps what it had; Add reports -1
        // Only the first Count entries are copied; the rest of the new block is left
        // uninitialised.
        if (Items != nullptr && Count > 0) std::memcpy(items, Items, static_cast<std::size_t>(Count) * sizeof(void*));
    }
    std::free(Items);
    Items = items;
    Capacity = n;
}

std::int32_t ZList::Add(void* value) {
    if (Count >= Capacity) SetCapacity(Count + 1);
    if (Count >= Capacity) return -1;
    Items[Count] = value;
    return Count++;
}

void ZList::Delete(std::int32_t index) {
    if (index < 0 || index >= Count) return;
    // Count 5, index 1: the 3 entries at 2 to 4 move to 1 to 3.
    std::memmove(Items + index, Items + index + 1, static_cast<std::size_t>(Count - index - 1) * sizeof(void*));
    --Count;
}

void* ZList::Get(std::int32_t index) const {
    if (index < 0 || index >= Count) return nullptr;
    return Items[index];
}

void ZList::Put(std::int32_t index, void* value) {
    if (index < 0 || index >= Count) return;
    Items[index] = value;
}

std::int32_t ZList::IndexOf(const void* value) const {
    for (std::int32_t i = 0; i < Count; ++i) {
        if (Items[i] == value) return i;
    }
    return -1;
}

void ZList::Clear() {
    std::free(Items);
    Items = nullptr;
    Count = 0;
    Capacity = 0;
}

}  // namespace ui
