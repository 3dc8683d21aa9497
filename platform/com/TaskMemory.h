#pragma once
// The task allocator: memory that one side allocates and the other frees, such as the name that
// IStream::Stat hands out.

#include <cstddef>

void* CoTaskMemAlloc(std::size_t size);
void* CoTaskMemRealloc(void* block, std::size_t size);
void CoTaskMemFree(void* block);
