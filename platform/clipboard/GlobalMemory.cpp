/*
 * Keeps every global memory block in one process-wide table keyed by its handle number, and each
 * function looks the handle up through Find, so a handle that was never issued or has been freed
 * is refused. Handles start at 0x40000 and go up by 4.
 */
#include "platform/clipboard/GlobalMemory.h"

#include <memory>
#include <new>
#include <unordered_map>

namespace os {

namespace {

struct Block {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size = 0;
    int locks = 0;
};

struct Table {
    std::unordered_map<std::uintptr_t, Block> blocks;
    std::uintptr_t next = 0x40000;
};

Table& Blocks() {
    static Table table;
    return table;
}

Block* Find(Hglobal h) {
    if (!h) return nullptr;
    auto& blocks = Blocks().blocks;
    auto it = blocks.find(h.value);
    return it == blocks.end() ? nullptr : &it->second;
}

}  // namespace

Hglobal GlobalAlloc(unsigned, std::size_t bytes) {
    Block b;
    // A zero-size block still has an address, so that locking it never answers null
    // for a valid handle.
    b.bytes.reset(new (std::nothrow) std::byte[bytes == 0 ? 1 : bytes]());
    if (!b.bytes) return Hglobal{};
    b.size = bytes;
    Table& t = Blocks();
    const Hglobal h{t.next};
    // Counting on from the last handle means a freed handle never names a later block.
    t.next += 4;
    t.blocks.emplace(h.value, std::move(b));
    return h;
}

void* GlobalLock(Hglobal block) {
    Block* b = Find(block);
    if (b == nullptr) return nullptr;
    ++b->locks;
    return b->bytes.get();
}

bool GlobalUnlock(Hglobal block) {
    Block* b = Find(block);
    // A block that is not locked stays at a count of zero, so the count never goes below it.
    if (b == nullptr || b->locks == 0) return false;
    --b->locks;
    return b->locks > 0;
}

Hglobal GlobalFree(Hglobal block) {
    if (Find(block) == nullptr) return block;
    Blocks().blocks.erase(block.value);
    return Hglobal{};
}

std::size_t GlobalSize(Hglobal block) {
    const Block* b = Find(block);
    return b != nullptr ? b->size : 0;
}

}  // namespace os
