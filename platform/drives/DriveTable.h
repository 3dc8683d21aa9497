#pragma once
// The lettered drives the browsers show, from the mount table: C: is the file-system root, D: the
// user's home (its volume name "Home"), and E: onwards each removable medium mounted under
// /media, /run/media or /mnt, in the table's order (up to Z:). A medium's volume name is the last
// part of its mount point. Paths on a drive are Windows paths ("E:\traces\a.trc"); a path
// without a letter is a path of the file system itself.

#include "platform/com/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drives {

// The scripting runtime's drive types.
enum class DriveKind : LONG { Unknown = 0, Removable = 1, Fixed = 2, Network = 3, CdRom = 4, RamDisk = 5 };

struct DriveEntry {
    char16_t letter = 0;
    DriveKind kind = DriveKind::Unknown;
    std::string root; // the mount point
    std::u16string volumeName;
    std::string fileSystem;
};

// One line of a mount table: device, mount point and type, with the table's octal escapes
// ("\040" a space) undone; null for a line that does not have them.
struct MountEntry {
    std::string device;
    std::string mountPoint;
    std::string type;
};
std::optional<MountEntry> ParseMountLine(std::string_view line);

// The table read (/proc/self/mounts); tests name a file of their own. Returns the previous one.
std::string SetMountTablePath(std::string path);

std::vector<DriveEntry> ListDrives();
std::optional<DriveEntry> DriveOfLetter(char16_t letter);
// Whether the drive's file system answers (statvfs).
bool IsReady(const DriveEntry& drive);

struct Space {
    ULONGLONG available = 0; // to this user
    ULONGLONG total = 0;
    ULONGLONG free = 0;
};
std::optional<Space> SpaceOf(const std::string& nativePath);

// The file-system path of a Windows path on a drive, or of a path without a letter (backslashes
// become slashes); null for a letter that names no drive.
std::optional<std::string> NativePath(std::u16string_view path);

} // namespace drives
