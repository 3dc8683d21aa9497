#include "analysis/EventSolver/engine/LargeArray.h"

#include <sys/mman.h>

#include <cstdint>

namespace DuveSignalProcessing {

namespace {

constexpr std::size_t kHugePage = std::size_t {2} << 20;
// Below half a huge page the heap serves: a mapping of its own would more than double it.
constexpr std::size_t kSmallestMapped = kHugePage / 2;

std::size_t MappedBytes(std::size_t bytes)
{
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

} // namespace

void* AllocateLargeBlock(std::size_t bytes)
{
    if (bytes < kSmallestMapped)
        return ::operator new(bytes);
    // Mapped a huge page longer, then cut to a huge page's boundary at both ends.
    const std::size_t size = MappedBytes(bytes);
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::size_t tail = start + kHugePage - aligned)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    // Only advice: without huge pages the block is served in small pages as any other.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void ReleaseLargeBlock(void* block, std::size_t bytes) noexcept
{
    if (bytes < kSmallestMapped) {
        ::operator delete(block);
        return;
    }
    munmap(block, MappedBytes(bytes));
}

} // namespace DuveSignalProcessing
