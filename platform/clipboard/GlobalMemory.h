#pragma once
// Global memory blocks: numbered blocks that a caller allocates, locks to reach
// their bytes, unlocks and frees. The clipboard takes its text in one. A small
// table behind the handles keeps every block; a handle that is not in it is refused.
//
// Ownership: GlobalAlloc creates a block, GlobalFree frees it, unless the block was
// handed to the clipboard (SetClipboardData), which then frees it itself.
#include <cstddef>
#include <cstdint>

#include "platform/base/Handles.h"

namespace os {

using Hglobal = Handle<struct HglobalTag>;

inline constexpr unsigned GMEM_FIXED = 0x0000;
inline constexpr unsigned GMEM_MOVEABLE = 0x0002;
inline constexpr unsigned GMEM_ZEROINIT = 0x0040;
inline constexpr unsigned GMEM_DDESHARE = 0x2000;

// A block of `bytes` bytes, all zero; 0 when the memory cannot be had. The flags
// are accepted and do not change anything: every block is movable, shareable and
// zeroed here.
Hglobal GlobalAlloc(unsigned flags, std::size_t bytes);
// The block's bytes, counting one more lock; nullptr for an invalid handle. The
// address stays valid until the block is freed.
void* GlobalLock(Hglobal block);
// Counts one lock less; true while the block is still locked.
bool GlobalUnlock(Hglobal block);
// Frees the block: 0 on success, the handle itself when it was invalid.
Hglobal GlobalFree(Hglobal block);
// The size the block was allocated with; 0 for an invalid handle.
std::size_t GlobalSize(Hglobal block);

}  // namespace os
