#pragma once
// SHGetFileInfo: a file's icon, display name and type name, as the file browsers ask the shell.
// The icons are this platform's own drawings (a folder, a sheet, a sheet with a trace for the
// trace files), not a desktop theme's, so that they look the same on every system. Paths are
// Windows paths on the drive table's drives or paths of the file system.

#include "platform/win/WinTypes.h"

inline constexpr UINT SHGFI_LARGEICON = 0x0000;
inline constexpr UINT SHGFI_SMALLICON = 0x0001;
inline constexpr UINT SHGFI_OPENICON = 0x0002;
inline constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x0010;
inline constexpr UINT SHGFI_ICON = 0x0100;
inline constexpr UINT SHGFI_DISPLAYNAME = 0x0200;
inline constexpr UINT SHGFI_TYPENAME = 0x0400;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

struct SHFILEINFOW {
    HICON hIcon = nullptr;
    int iIcon = 0;
    DWORD dwAttributes = 0;
    WCHAR szDisplayName[260] = {};
    WCHAR szTypeName[80] = {};
};

struct SHFILEINFOA {
    HICON hIcon = nullptr;
    int iIcon = 0;
    DWORD dwAttributes = 0;
    CHAR szDisplayName[260] = {};
    CHAR szTypeName[80] = {};
};

// Non-zero when the file (or, with SHGFI_USEFILEATTRIBUTES, a file of that name and those
// attributes, without looking) was described; 0 for a path that is not there or a wrong size.
// The icon (32 pixels, 16 with SHGFI_SMALLICON) is the caller's to destroy with DestroyIcon.
// The type name is "File folder" for a folder, the extension in capitals and " File" otherwise
// ("SOR File"), "File" without an extension. The "A" form takes and gives UTF-8.
DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD fileAttributes, SHFILEINFOW* info, UINT infoSize, UINT flags);
DWORD_PTR SHGetFileInfoA(LPCSTR path, DWORD fileAttributes, SHFILEINFOA* info, UINT infoSize, UINT flags);
