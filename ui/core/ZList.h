#pragma once
// ZList: a growable list of pointer-sized entries that does not own what they point
// to. Every list of the library is one. It grows by exactly one entry at a time:
// the lists of this system hold a few dozen entries at most, and the capacity then
// always equals the most entries ever needed at once.
#include <cstdint>

#include "ui/core/XObject.h"

namespace ui {

class ZList : public XObject {
public:
    ZList() = default;
    ~ZList() override;

    // Appends; the new entry's index, or -1 when no room could be made.
    std::int32_t Add(void* value);
    // Removes the entry and moves the ones after it down; out of range: nothing.
    void Delete(std::int32_t index);
    void* Get(std::int32_t index) const;  // null out of range
    void Put(std::int32_t index, void* value);
    std::int32_t IndexOf(const void* value) const;  // lowest index, or -1
    void Clear();
    void SetCapacity(std::int32_t n);

    void** Items = nullptr;
    std::int32_t Count = 0;
    std::int32_t Capacity = 0;
};

}  // namespace ui
