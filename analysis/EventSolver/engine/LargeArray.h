#pragma once
// The per-sample arrays of a long trace, whose elements made without a value are left unwritten
// (every reader of these arrays writes before it reads). Arrays written whole, of a megabyte or
// more, are cut from chunks mapped in huge pages where the system has them: their first writes
// cost one fault per 2 MiB instead of one per 4 KiB, which doubled the time of a long trace's first
// analysis. One written here and there stays in small pages, of which only those written are made.

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace DuveSignalProcessing {

enum class ArrayWrites { Whole, Sparse };

// A block of at least `bytes`, released by ReleaseLargeBlock with the same count; safe from any
// thread.
void* AllocateLargeBlock(std::size_t bytes);
void ReleaseLargeBlock(void* block, std::size_t bytes) noexcept;

template <typename T, ArrayWrites Writes>
struct LargeArrayAllocator {
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = LargeArrayAllocator<U, Writes>;
    };

    LargeArrayAllocator() = default;
    template <typename U>
    LargeArrayAllocator(const LargeArrayAllocator<U, Writes>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        return static_cast<T*>(Writes == ArrayWrites::Whole ? AllocateLargeBlock(bytes) : ::operator new(bytes));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (Writes == ArrayWrites::Whole)
            ReleaseLargeBlock(p, n * sizeof(T));
        else
            ::operator delete(p);
    }

    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const LargeArrayAllocator&, const LargeArrayAllocator&) { return true; }
};

template <typename T>
using LargeArray = std::vector<T, LargeArrayAllocator<T, ArrayWrites::Whole>>;
template <typename T>
using SparseArray = std::vector<T, LargeArrayAllocator<T, ArrayWrites::Sparse>>;

} // namespace DuveSignalProcessing
