/*
 * Builds the lettered drives from the mount table and translates Windows paths into native ones.
 * ListDrives reads the table anew on each call, and DriveOfLetter and NativePath go through it, so
 * a medium's letter depends on the mounts at that moment and may shift when an earlier one goes.
 * The only shared state is the table's path, guarded by a mutex. Whether a drive answers is asked
 * separately with IsReady.
 */
#include "platform/drives/DriveTable.h"

#include "platform/com/Bstr.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace drives {

namespace {

std::mutex& tableMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& tablePath()
{
    static std::string path = "/proc/self/mounts";
    return path;
}

std::string unescaped(std::string_view field)
{
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        // Three octal digits must follow the backslash, the first at most 3 so that the value fits
        // a byte (\377 is 255). "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space; anything else is
        // copied unchanged.
        const bool octal = field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
                           field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7';
        if (octal) {
            text.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            text.push_back(field[i]);
        }
    }
    return text;
}

std::string homeFolder()
{
    // An empty HOME counts as unset and falls through to the user database.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

bool under(const std::string& path, std::string_view folder)
{
    // The slash after the folder is required: "/media/x" is under "/media", but "/media" itself
    // and "/mediafiles" are not.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

bool removableMountPoint(const std::string& mountPoint)
{
    return under(mountPoint, "/media") || under(mountPoint, "/run/media") || under(mountPoint, "/mnt");
}

DriveKind kindOfMedium(const MountEntry& entry)
{
    static const std::string_view kDisc[] = {"iso9660", "udf"};
    static const std::string_view kNetwork[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p"};
    for (auto type : kDisc) {
        if (entry.type == type)
            return DriveKind::CdRom;
    }
    // An optical drive is recognised by its device as well, whatever file system its disc carries.
    if (entry.device.starts_with("/dev/sr"))
        return DriveKind::CdRom;
    for (auto type : kNetwork) {
        if (entry.type == type)
            return DriveKind::Network;
    }
    return DriveKind::Removable;
}

std::u16string lastPart(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return utf8ToUtf16(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::vector<MountEntry> mountTable()
{
    std::string path;
    {
        // The lock covers only the copy of the path; the file is read after it is released.
        std::lock_guard lock(tableMutex());
        path = tablePath();
    }
    std::vector<MountEntry> entries;
    // A table that cannot be opened yields no lines and so an empty list, not an error.
    std::ifstream table(path);
    for (std::string line; std::getline(table, line);) {
        if (auto entry = ParseMountLine(line))
            entries.push_back(std::move(*entry));
    }
    return entries;
}

char16_t upperLetter(char16_t letter) { return letter >= u'a' && letter <= u'z' ? static_cast<char16_t>(letter - 32) : letter; }

} // namespace

std::optional<MountEntry> ParseMountLine(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t at = 0;
    // Only device, mount point and type are needed; the rest of the line is ignored. Fields are
    // split before their escapes are undone, otherwise a space within a mount point would end the
    // field.
    while (fields.size() < 3) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos)
            return std::nullopt;
        const size_t end = std::min(line.find_first_of(" \t", at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = end;
    }
    MountEntry entry{unescaped(fields[0]), unescaped(fields[1]), unescaped(fields[2])};
    if (entry.mountPoint.empty() || entry.mountPoint[0] != '/')
        return std::nullopt;
    return entry;
}

std::string SetMountTablePath(std::string path)
{
    std::lock_guard lock(tableMutex());
    // The swap leaves the previous path in the parameter, which is then returned so that a caller
    // can restore it.
    std::swap(tablePath(), path);
    return path;
}

std::vector<DriveEntry> ListDrives()
{
    std::vector<DriveEntry> drives;
    drives.push_back({u'C', DriveKind::Fixed, "/", {}, {}});
    const std::string home = homeFolder();
    // Without a home folder there is no D:, but media still start at E:.
    if (!home.empty())
        drives.push_back({u'D', DriveKind::Fixed, home, u"Home", {}});
    const std::vector<MountEntry> table = mountTable();
    char16_t next = u'E';
    for (const auto& entry : table) {
        if (next > u'Z')
            break;
        if (!removableMountPoint(entry.mountPoint))
            continue;
        // The comparison includes C: and D:, so a home that is itself a mount under /mnt gets no
        // second letter, and a mount point listed twice stays one drive.
        bool known = false;
        for (const auto& drive : drives)
            known = known || drive.root == entry.mountPoint;
        if (known)
            continue;
        drives.push_back({next++, kindOfMedium(entry), entry.mountPoint, lastPart(entry.mountPoint), entry.type});
    }
    // The root and the home take their file-system type from the table too.
    for (const auto& entry : table) {
        // Only an exact mount point matches, so a home that is a plain folder on the root file
        // system keeps an empty type. When a mount point is listed more than once, the last line
        // wins.
        for (size_t i = 0; i < std::min<size_t>(drives.size(), 2); ++i) {
            if (drives[i].root == entry.mountPoint)
                drives[i].fileSystem = entry.type;
        }
    }
    return drives;
}

std::optional<DriveEntry> DriveOfLetter(char16_t letter)
{
    for (auto& drive : ListDrives()) {
        if (drive.letter == upperLetter(letter))
            return drive;
    }
    return std::nullopt;
}

bool IsReady(const DriveEntry& drive)
{
    // The elaborated name is needed because statvfs is both a structure and a function.
    struct statvfs info {};
    return statvfs(drive.root.c_str(), &info) == 0;
}

std::optional<Space> SpaceOf(const std::string& nativePath)
{
    struct statvfs info {};
    if (statvfs(nativePath.c_str(), &info) != 0)
        return std::nullopt;
    // The block counts are in units of f_frsize; f_bsize stands in when that is zero. With
    // 4096-byte units, 1000 blocks give 4096000 bytes.
    const ULONGLONG unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    return Space{info.f_bavail * unit, info.f_blocks * unit, info.f_bfree * unit};
}

std::optional<std::string> NativePath(std::u16string_view path)
{
    std::string root;
    if (path.size() >= 2 && path[1] == u':') {
        const auto drive = DriveOfLetter(path[0]);
        if (!drive)
            return std::nullopt;
        root = drive->root;
        path.remove_prefix(2);
    }
    std::string rest = utf16ToUtf8(path);
    for (char& c : rest) {
        if (c == '\\')
            c = '/';
    }
    // An empty root here means that the path had no letter, so it stays relative or absolute as
    // given.
    if (root.empty())
        return rest;
    // Exactly one slash must join the two parts. C: has the root "/", which becomes empty, so
    // "C:\Windows" gives "/Windows"; "D:" alone gives the home with a slash at its end.
    if (root.back() == '/')
        root.pop_back();
    if (rest.empty() || rest[0] != '/')
        rest.insert(rest.begin(), '/');
    return root + rest;
}

} // namespace drives
