#pragma once
// Blocks of global memory (GlobalAlloc and friends), as the common dialogs hand over device modes
// and device names. A block is a handle; its address comes from GlobalLock. Stale handles are
// refused rather than followed.

#include "platform/win/WinTypes.h"

using HGLOBAL = void*;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Every block is zeroed, whatever the flags.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
SIZE_T GlobalSize(HGLOBAL block);
// Null on success, the handle when it is not a block.
HGLOBAL GlobalFree(HGLOBAL block);
