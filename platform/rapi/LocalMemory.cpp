#include "platform/rapi/LocalMemory.h"

#include "platform/com/LastError.h"

#include <cstdlib>

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes)
{
    if ((flags & ~LMEM_ZEROINIT) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A zero-byte block is still a distinct block the caller frees.
    const SIZE_T size = bytes == 0 ? 1 : bytes;
    HLOCAL memory = (flags & LMEM_ZEROINIT) ? std::calloc(size, 1) : std::malloc(size);
    if (!memory)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return memory;
}

HLOCAL LocalFree(HLOCAL memory)
{
    std::free(memory);
    return nullptr;
}
