/*
 * Keeps global memory in one map under one mutex. A handle is the address of the Block record, not
 * of its bytes, so callers reach the data only through GlobalLock. The other calls look the handle
 * up in the map before touching the block, which is how a freed one is refused.
 */
#include "platform/win/GlobalMemory.h"

#include "platform/win/WinApi.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct Block {
    std::vector<BYTE> m_bytes;
    UINT m_locks = 0;
};

struct Blocks {
    std::mutex m_mutex;
    std::map<HGLOBAL, std::unique_ptr<Block>> m_blocks;
};

Blocks& blocks()
{
    static Blocks all;
    return all;
}

// Call with the mutex held.
Block* find(HGLOBAL handle)
{
    auto& all = blocks().m_blocks;
    auto found = all.find(handle);
    if (found != all.end())
        return found->second.get();
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

} // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes)
{
    auto block = std::make_unique<Block>();
    // A request for 0 bytes gets 1, so GlobalLock has an address to give. resize zeroes the bytes.
    block->m_bytes.resize(bytes == 0 ? 1 : bytes);
    HGLOBAL handle = block.get();
    std::lock_guard lock(blocks().m_mutex);
    blocks().m_blocks.emplace(handle, std::move(block));
    return handle;
}

LPVOID GlobalLock(HGLOBAL handle)
{
    std::lock_guard lock(blocks().m_mutex);
    auto* block = find(handle);
    if (!block)
        return nullptr;
    ++block->m_locks;
    return block->m_bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle)
{
    std::lock_guard lock(blocks().m_mutex);
    auto* block = find(handle);
    if (!block || block->m_locks == 0)
        return FALSE;
    // After two locks, the first unlock returns TRUE and the second FALSE: FALSE here means no
    // lock is left.
    return --block->m_locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL handle)
{
    std::lock_guard lock(blocks().m_mutex);
    auto* block = find(handle);
    return block ? block->m_bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    std::lock_guard lock(blocks().m_mutex);
    if (blocks().m_blocks.erase(handle) == 1)
        return nullptr;
    SetLastError(ERROR_INVALID_HANDLE);
    return handle;
}
