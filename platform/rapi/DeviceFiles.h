#pragma once
// The device's files, reached from the desktop through the device agent: looked up, read whole
// and deleted by name. Only files of the agent's own folder exist, named without a path (a
// leading backslash is taken as that folder). A file is opened for reading only; it is read
// from the device when it is opened. Failures set the thread's last error, which CeGetLastError
// returns.

#include "platform/com/Interfaces.h"
#include "platform/registry/Registry.h"
#include "platform/win/WinTypes.h"

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD FILE_SHARE_READ = 0x00000001;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
inline constexpr LONG ERROR_INVALID_NAME = 123;
inline constexpr LONG ERROR_FILE_TOO_LARGE = 223;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t {0});

struct CE_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    WCHAR cFileName[260];
};

// No wildcards: the entry of the one file named, or INVALID_HANDLE_VALUE.
HANDLE CeFindFirstFile(LPCWSTR fileName, CE_FIND_DATA* findData);
BOOL CeFindClose(HANDLE find);
// GENERIC_READ with OPEN_EXISTING only.
HANDLE CeCreateFile(LPCWSTR fileName, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security, DWORD creation,
    DWORD flags, HANDLE templateFile);
BOOL CeReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped);
BOOL CeCloseHandle(HANDLE handle);
BOOL CeDeleteFile(LPCWSTR fileName);
DWORD CeGetLastError();
