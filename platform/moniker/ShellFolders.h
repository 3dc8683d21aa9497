#pragma once
// The shell's special folders, mapped to the XDG folders of the desktop the process runs under.
// Departure from Windows: the folders are those of the XDG base-directory and user-directory
// conventions; a folder that does not exist is not created.

#include "platform/com/Types.h"

#include <cstddef>

inline constexpr int CSIDL_PERSONAL = 0x0005;         // the user's documents
inline constexpr int CSIDL_APPDATA = 0x001A;          // the user's settings
inline constexpr int CSIDL_LOCAL_APPDATA = 0x001C;    // the user's data
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;   // data shared by all users
inline constexpr int CSIDL_COMMON_DOCUMENTS = 0x002E; // documents shared by all users

inline constexpr std::size_t MAX_PATH = 260;

// Writes the folder's path (UTF-16, at most MAX_PATH characters with the terminator) into path.
// E_INVALIDARG for a folder it does not know; E_FAIL when the environment names none or the path
// does not fit.
HRESULT SHGetFolderPathW(void* window, int csidl, void* token, DWORD flags, char16_t* path);
