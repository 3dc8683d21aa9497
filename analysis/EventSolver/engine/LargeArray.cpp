#include "analysis/EventSolver/engine/LargeArray.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>

namespace DuveSignalProcessing {

namespace {

constexpr std::size_t kHugePage = std::size_t {2} << 20;
// Below half a huge page the heap serves: a short trace's arrays together fill less than the
// huge page a chunk would have cleared for them.
constexpr std::size_t kSmallestMapped = kHugePage / 2;
// The arrays of a run are cut one after the other from a chunk, so that two arrays of a megabyte
// share a huge page instead of each making one of its own (the system clears every page it
// makes). Only the pages written are made.
constexpr std::size_t kChunk = 8 * kHugePage;
constexpr std::size_t kPage = 4096;

std::size_t RoundUp(std::size_t bytes, std::size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

// A mapping of `bytes` (a whole number of huge pages) that starts on a huge page.
std::uintptr_t MapHugePages(std::size_t bytes)
{
    // Mapped a huge page longer, then cut to a huge page's boundary at both ends.
    void* mapped = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundUp(start, kHugePage);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::size_t tail = start + kHugePage - aligned)
        munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    // Only advice: without huge pages the chunk is served in small pages as any other.
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    return aligned;
}

class Chunks {
public:
    void* Allocate(std::size_t bytes)
    {
        bytes = RoundUp(bytes, kPage);
        const std::lock_guard lock(m_Mutex);
        if (m_Current == m_Chunks.end() || m_Current->second.size - m_Current->second.used < bytes) {
            const std::size_t size = RoundUp(std::max(bytes, kChunk), kHugePage);
            m_Current = m_Chunks.emplace(MapHugePages(size), Chunk {size, 0, 0}).first;
        }
        Chunk& chunk = m_Current->second;
        const std::uintptr_t block = m_Current->first + chunk.used;
        chunk.used += bytes;
        ++chunk.live;
        return reinterpret_cast<void*>(block);
    }

    // A chunk goes back to the system with its last array, the one arrays are cut from too.
    void Release(void* block) noexcept
    {
        const std::lock_guard lock(m_Mutex);
        auto chunk = std::prev(m_Chunks.upper_bound(reinterpret_cast<std::uintptr_t>(block)));
        if (--chunk->second.live > 0)
            return;
        munmap(reinterpret_cast<void*>(chunk->first), chunk->second.size);
        if (chunk == m_Current)
            m_Current = m_Chunks.end();
        m_Chunks.erase(chunk);
    }

private:
    struct Chunk {
        std::size_t size = 0;
        std::size_t used = 0;
        int live = 0; // arrays not yet released
    };
    using ChunkMap = std::map<std::uintptr_t, Chunk>;

    std::mutex m_Mutex;
    ChunkMap m_Chunks;                             // by start
    ChunkMap::iterator m_Current = m_Chunks.end(); // the one arrays are cut from
};

// Never destroyed: an engine kept in a static may give its arrays back after the statics' end.
Chunks& TheChunks()
{
    static Chunks* chunks = new Chunks;
    return *chunks;
}

} // namespace

void* AllocateLargeBlock(std::size_t bytes)
{
    if (bytes < kSmallestMapped)
        return ::operator new(bytes);
    return TheChunks().Allocate(bytes);
}

void ReleaseLargeBlock(void* block, std::size_t bytes) noexcept
{
    if (bytes < kSmallestMapped) {
        ::operator delete(block);
        return;
    }
    TheChunks().Release(block);
}

} // namespace DuveSignalProcessing
