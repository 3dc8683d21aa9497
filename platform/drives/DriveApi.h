#pragma once
// The kernel's drive functions with the Windows names, over the drive table (DriveTable.h).
// A root names a drive by its letter ("C:\", "C:" or "c:\"); a path without a letter is taken
// as a path of the file system.

#include "platform/com/Types.h"

inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;
inline constexpr UINT DRIVE_RAMDISK = 6;

// Bit 0 for A:, 1 for B:, ...
DWORD GetLogicalDrives();
// DRIVE_NO_ROOT_DIR for a letter without a drive.
UINT GetDriveTypeW(const char16_t* root);
// Any of the outputs may be null. FALSE with ERROR_PATH_NOT_FOUND when the folder is not there.
BOOL GetDiskFreeSpaceExW(const char16_t* folder, ULARGE_INTEGER* availableToCaller, ULARGE_INTEGER* total,
    ULARGE_INTEGER* free);
// The volume name and the file system's name (as the mount table gives it); the serial number is
// 0 and the maximum name length 255. FALSE with ERROR_PATH_NOT_FOUND for a letter without a
// drive, ERROR_INSUFFICIENT_BUFFER when a name does not fit (sizes in characters, with the end).
BOOL GetVolumeInformationW(const char16_t* root, char16_t* volumeName, DWORD volumeNameSize, DWORD* serialNumber,
    DWORD* maximumComponentLength, DWORD* fileSystemFlags, char16_t* fileSystemName, DWORD fileSystemNameSize);
