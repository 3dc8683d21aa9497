#pragma once
// How the folder tree shows a drive: its picture (a position of the tree's image list), whether it
// is asked if it is ready, and its caption.

#include <string>
#include <string_view>

namespace xdirtree {

inline constexpr int kComputerImage = 2;
inline constexpr int kFloppyImage = 3;
inline constexpr int kHardDiskImage = 4;
inline constexpr int kNetworkImage = 5;
inline constexpr int kCdRomImage = 6;
inline constexpr int kFolderImage = 7;
inline constexpr int kOpenFolderImage = 8;

// The picture of a drive of that DriveType.
int DriveImage(long driveType);
// Floppy letters A and B count as ready without asking the drive.
bool ProbesReadiness(long driveType, char16_t letter);
std::u16string DriveCaption(char16_t letter, long driveType, std::u16string_view volumeName);

} // namespace xdirtree
