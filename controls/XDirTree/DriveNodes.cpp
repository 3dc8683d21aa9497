/*
 * Maps a drive's type and letter to the picture, readiness check and caption of its node, by fixed
 * rules that never touch the drive.
 */
#include "controls/XDirTree/DriveNodes.h"

namespace xdirtree {

namespace {

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool floppy(char16_t letter) { return upper(letter) == u'A' || upper(letter) == u'B'; }

} // namespace

int DriveImage(long driveType)
{
    switch (driveType) {
    case 2:
    case 5:
        return kHardDiskImage;
    case 3:
        return kNetworkImage;
    case 4:
        return kCdRomImage;
    default:
        return kFloppyImage;
    }
}

// Letter A of type 1 is not asked; letter C of type 1 is.
bool ProbesReadiness(long driveType, char16_t letter) { return !(driveType == 1 && floppy(letter)); }

std::u16string DriveCaption(char16_t letter, long driveType, std::u16string_view volumeName)
{
    const std::u16string suffix = std::u16string(u" (") + upper(letter) + u":)";
    // The letter outranks type and volume name: A and B read as floppies whatever the type says.
    if (floppy(letter))
        return u"3 1/2 Floppy Disk" + suffix;
    if (driveType == 4)
        return u"CD-ROM" + suffix;
    if (!volumeName.empty())
        return std::u16string(volumeName) + suffix;
    // Reached only without a volume name: type 3 on Z gives "Network Drive (Z:)".
    switch (DriveImage(driveType)) {
    case kHardDiskImage:
        return u"Local Drive" + suffix;
    case kNetworkImage:
        return u"Network Drive" + suffix;
    default:
        return u"Unknown Media" + suffix;
    }
}

} // namespace xdirtree
