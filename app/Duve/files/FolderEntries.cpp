/*
 * Supplies a file browser with its data: the drives, the folders and files of one folder, and
 * small helpers for paths, names and sizes. ListFolder passes each file name through FilterAdmits
 * and returns both lists sorted. The functions keep no state between calls and report failure
 * through empty results, not messages.
 */
#include "app/Duve/files/FolderEntries.h"

#include "platform/com/Bstr.h"
#include "platform/drives/DriveTable.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace folder_entries {

namespace {

namespace fs = std::filesystem;

int entryTypeOf(drives::DriveKind kind)
{
    switch (kind) {
    case drives::DriveKind::Removable: return STRUCTDIRECTORY::Removable;
    case drives::DriveKind::Fixed: return STRUCTDIRECTORY::Fixed;
    case drives::DriveKind::Network: return STRUCTDIRECTORY::Network;
    case drives::DriveKind::CdRom: return STRUCTDIRECTORY::CdRom;
    case drives::DriveKind::RamDisk: return STRUCTDIRECTORY::RamDisk;
    // File stands for a kind that is not listed as a drive; ScanDrives skips such entries.
    default: return STRUCTDIRECTORY::File;
    }
}

bool equalNoCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // The characters are taken as unsigned char, since std::tolower is undefined for
               // negative values.
               return std::tolower(x) == std::tolower(y);
           });
}

void sortCollated(std::vector<std::string>& names)
{
    // The order follows the collation of the current C locale, not the byte values.
    std::sort(names.begin(), names.end(),
        [](const std::string& a, const std::string& b) { return std::strcoll(a.c_str(), b.c_str()) < 0; });
}

} // namespace

std::vector<std::unique_ptr<STRUCTDIRECTORY>> ScanDrives()
{
    std::vector<std::unique_ptr<STRUCTDIRECTORY>> entries;
    for (const auto& drive : drives::ListDrives()) {
        const int type = entryTypeOf(drive.kind);
        if (type == STRUCTDIRECTORY::File)
            continue;
        auto entry = std::make_unique<STRUCTDIRECTORY>();
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive.letter)));
        // The name is the capital letter with a colon, so a drive "c" appears as "C:"; the path to
        // open is kept apart in root.
        entry->name = CString((std::string(1, letter) + ":").c_str());
        entry->type = type;
        entry->level = 1;
        entry->root = drive.root;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Tests a name against patterns separated by semicolons, looking only at the part from the last
// point on. With "*.txt;*.bmp" the name "logo.BMP" fails the first pattern and matches the second,
// as case is ignored. "*.*" admits names without an extension too, while an empty filter admits
// nothing. Spaces around a pattern are not removed.
bool FilterAdmits(const std::string& filter, const std::string& name)
{
    const auto point = name.rfind('.');
    const std::string extension = point == std::string::npos ? std::string() : name.substr(point);
    size_t start = 0;
    while (start <= filter.size()) {
        // The last pattern has no semicolon after it; the minimum turns npos into the end of the
        // text, and the next start then ends the loop.
        const auto end = std::min(filter.find(';', start), filter.size());
        std::string pattern = filter.substr(start, end - start);
        if (pattern == "*.*")
            return true;
        if (!pattern.empty() && pattern.front() == '*')
            pattern.erase(0, 1);
        if (!pattern.empty() && equalNoCase(pattern, extension))
            return true;
        start = end + 1;
    }
    return false;
}

// No value means that the folder could not be opened, whereas an empty folder gives empty lists. A
// folder closed to the user also gives empty lists, because skip_permission_denied reports no
// error for it.
std::optional<FolderContent> ListFolder(const std::string& folder, const std::string& filter, bool files)
{
    std::error_code error;
    fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, error);
    if (error)
        return std::nullopt;
    FolderContent content;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const std::string name = it->path().filename().string();
        // Names starting with a point are the system's hidden files.
        if (name.empty() || name.front() == '.')
            continue;
        // A separate error code keeps one unreadable entry from ending the loop; such an entry is
        // treated as a file.
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            if (!equalNoCase(name, "floppy"))
                content.folders.push_back(name);
        } else if (files && FilterAdmits(filter, name)) {
            content.files.push_back(name);
        }
    }
    sortCollated(content.folders);
    sortCollated(content.files);
    return content;
}

CString FormatFreeSpace(ULONGLONG bytes)
{
    static const char* const kUnits[] = {"Bytes", "Kb", "Mb", "Gb"};
    double value = static_cast<double>(bytes);
    int divisions = 0;
    // Exactly 1024 is not divided and reads "1024.00 Bytes"; 1536 becomes "1.50 Kb".
    while (value > 1024.0) {
        value /= 1024.0;
        ++divisions;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %s", value, divisions < 4 ? kUnits[divisions] : "");
    return CString(text);
}

// An empty path and one that cannot be translated both give an empty string.
std::string NativeFolderPath(const std::string& path)
{
    if (path.empty())
        return {};
    const auto native = drives::NativePath(utf8ToUtf16(path));
    return native ? *native : std::string();
}

// The separator stays at the end, so "data/a.txt" gives "data/"; a bare file name gives an empty
// string.
std::string FolderPart(const std::string& path)
{
    const auto separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

bool IsValidBrowserName(const CString& name)
{
    const std::string text(name);
    // The limit counts bytes, with 80 still accepted. A space is refused only at the start, and
    // both slashes are refused, so a name cannot lead into another folder.
    return !text.empty() && text.size() <= 80 && text.front() != ' '
        && text.find_first_of("\\/\"':?<>|*") == std::string::npos;
}

} // namespace folder_entries
