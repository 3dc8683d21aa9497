#pragma once
// The local heap: buffers that cross the remote API (requests and replies) come from here and
// go back with LocalFree, whichever side allocated them.

#include "platform/win/WinTypes.h"

using HLOCAL = void*;

inline constexpr UINT LMEM_FIXED = 0x0000;
inline constexpr UINT LMEM_ZEROINIT = 0x0040;
inline constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

// Only fixed memory exists: any other flag fails with ERROR_INVALID_PARAMETER.
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
// Null on success, as on Windows.
HLOCAL LocalFree(HLOCAL memory);
