#pragma once
// Owned drawing handles: a region, or a pen, brush, font or bitmap, that is deleted
// (DeleteObject) when its owner goes, so that a temporary one is freed on every path
// out of a drawing routine. Move-only, like std::unique_ptr; Release hands the handle
// over to someone else who deletes it.
#include <utility>

#include "platform/base/Handles.h"
#include "platform/gdi/Gdi.h"

namespace os {

template <class H>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(H handle) : handle_(handle) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    H Get() const { return handle_; }
    explicit operator bool() const { return static_cast<bool>(handle_); }
    H Release() { return std::exchange(handle_, H{}); }
    void Reset(H handle = H{}) {
        if (handle_) DeleteObject(handle_);
        handle_ = handle;
    }

private:
    H handle_;
};

using UniqueRgn = UniqueHandle<Hrgn>;
using UniqueGdi = UniqueHandle<Hgdi>;

// A rectangular region, owned.
inline UniqueRgn MakeRectRgn(int left, int top, int right, int bottom) {
    return UniqueRgn(CreateRectRgn(left, top, right, bottom));
}

}  // namespace os
