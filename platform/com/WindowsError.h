#pragma once
// The Windows error code of a failed system call, for the callers that report through
// GetLastError or HRESULT_FROM_WIN32 as the system's clients expect.

#include "platform/com/Types.h"

inline constexpr LONG ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr LONG ERROR_GEN_FAILURE = 31;
inline constexpr LONG ERROR_NOT_SUPPORTED = 50;
inline constexpr LONG ERROR_FILE_EXISTS = 80;
inline constexpr LONG ERROR_FILE_TOO_LARGE = 223;
inline constexpr LONG ERROR_NO_DATA = 232;
inline constexpr LONG ERROR_PIPE_NOT_CONNECTED = 233;
inline constexpr LONG ERROR_CANT_RESOLVE_FILENAME = 1921;

// The code for the errno of a failed call on a file or a folder; `otherwise` for one with no
// Windows counterpart.
DWORD WindowsErrorOf(int error, DWORD otherwise = ERROR_GEN_FAILURE);
