/*
 * Answers the Windows drive queries from the drive table. Calls that take a root use only its
 * letter to find a drive entry, while the free-space call translates a whole path and asks its
 * file system. No drive state is kept here, so each call reads the table afresh and can see a
 * medium come or go between two calls. The two BOOL functions set the last error before they
 * return FALSE.
 */
#include "platform/drives/DriveApi.h"

#include "platform/com/Bstr.h"
#include "platform/com/LastError.h"
#include "platform/drives/DriveTable.h"

#include <string>

namespace {

std::u16string_view textOf(const char16_t* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

std::optional<drives::DriveEntry> driveOfRoot(const char16_t* root)
{
    // A null root becomes empty text and so fails the length test below. Only the first two
    // characters count, so "C:\traces" still names C:.
    const std::u16string_view text = textOf(root);
    if (text.size() < 2 || text[1] != u':')
        return std::nullopt;
    return drives::DriveOfLetter(text[0]);
}

bool copied(std::u16string_view text, char16_t* buffer, DWORD size)
{
    // A null buffer means the caller does not want this text, which counts as success whatever the
    // size.
    if (!buffer)
        return true;
    // The terminator needs room too: "Home" has four characters and fits only from size 5.
    if (text.size() + 1 > size)
        return false;
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return true;
}

} // namespace

DWORD GetLogicalDrives()
{
    DWORD mask = 0;
    // C: sets bit 2 and D: bit 3, so a machine with only these two gives 0xC.
    for (const auto& drive : drives::ListDrives())
        mask |= 1u << (drive.letter - u'A');
    return mask;
}

UINT GetDriveTypeW(const char16_t* root)
{
    const auto drive = driveOfRoot(root);
    if (!drive)
        return DRIVE_NO_ROOT_DIR;
    switch (drive->kind) {
    case drives::DriveKind::Removable: return DRIVE_REMOVABLE;
    case drives::DriveKind::Fixed: return DRIVE_FIXED;
    case drives::DriveKind::Network: return DRIVE_REMOTE;
    case drives::DriveKind::CdRom: return DRIVE_CDROM;
    case drives::DriveKind::RamDisk: return DRIVE_RAMDISK;
    default: return DRIVE_UNKNOWN;
    }
}

BOOL GetDiskFreeSpaceExW(const char16_t* folder, ULARGE_INTEGER* availableToCaller, ULARGE_INTEGER* total, ULARGE_INTEGER* free)
{
    const auto path = drives::NativePath(textOf(folder));
    // An empty path, which a null folder also gives, is measured at the working directory.
    const auto space = path ? drives::SpaceOf(path->empty() ? "." : *path) : std::nullopt;
    if (!space) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (availableToCaller)
        availableToCaller->QuadPart = space->available;
    if (total)
        total->QuadPart = space->total;
    if (free)
        free->QuadPart = space->free;
    return TRUE;
}

BOOL GetVolumeInformationW(const char16_t* root, char16_t* volumeName, DWORD volumeNameSize, DWORD* serialNumber,
    DWORD* maximumComponentLength, DWORD* fileSystemFlags, char16_t* fileSystemName, DWORD fileSystemNameSize)
{
    const auto drive = driveOfRoot(root);
    if (!drive || !drives::IsReady(*drive)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (!copied(drive->volumeName, volumeName, volumeNameSize) ||
        !copied(utf8ToUtf16(drive->fileSystem), fileSystemName, fileSystemNameSize)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    if (serialNumber)
        *serialNumber = 0;
    if (maximumComponentLength)
        *maximumComponentLength = 255;
    if (fileSystemFlags)
        *fileSystemFlags = 0;
    return TRUE;
}
