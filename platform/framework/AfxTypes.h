#pragma once
// The framework's text and position types. Text is UTF-8 (TCHAR is char), as in the original's
// single-byte build; it becomes UTF-16 only where it meets the window layer.

#include "platform/win/WinTypes.h"

#include <cstddef>

using TCHAR = char;
using LPTSTR = char*;
using LPCTSTR = const char*;
#define _T(text) text

// The position of an element in a framework list; null ends the walk.
struct PositionTag;
using POSITION = PositionTag*;

inline POSITION positionOfIndex(std::size_t index) { return reinterpret_cast<POSITION>(index + 1); }
inline std::size_t indexOfPosition(POSITION position) { return reinterpret_cast<std::size_t>(position) - 1; }
