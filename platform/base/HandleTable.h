#pragma once
// The table behind a kind of handle: objects it owns, each under a number that is
// never reused, so that a stale handle finds nothing instead of somebody else's
// object. One per kind (regions, drawing objects, device contexts), all on the one
// thread of the window system.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace os {

template <class H, class T>
class HandleTable {
public:
    H Add(std::unique_ptr<T> object) {
        const std::uintptr_t value = next_++;
        objects_.emplace(value, std::move(object));
        return H{value};
    }
    // nullptr for 0, a handle that was never issued, or one already removed.
    T* Find(H handle) const {
        const auto it = objects_.find(handle.value);
        return it == objects_.end() ? nullptr : it->second.get();
    }
    // Deletes the object; false when there was none.
    bool Remove(H handle) { return objects_.erase(handle.value) > 0; }
    std::size_t Size() const { return objects_.size(); }

    template <class F>
    void ForEach(F&& f) const {
        for (const auto& entry : objects_) f(*entry.second);
    }

private:
    std::unordered_map<std::uintptr_t, std::unique_ptr<T>> objects_;
    std::uintptr_t next_ = 1;
};

}  // namespace os
