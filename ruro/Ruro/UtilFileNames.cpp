/*
 * Checks names against the 8.3 form, tests whether a path exists and takes full paths apart.
 * util_SplitFullPath does the splitting, and the two getters call it and join the pieces they
 * need, so a change to its rules reaches them too. The name checks share one set of forbidden
 * characters and treat the dot separately.
 */
#include "ruro/Ruro/UtilFileNames.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kForbidden = "\\/:*=?\"<>|";

bool hasForbidden(const std::string& name) { return name.find_first_of(kForbidden) != std::string::npos; }
bool isSeparator(char c) { return c == '\\' || c == '/'; }

// "\\server\share" and the rest of the folder from the separator after the share; nothing when
// the server or the share has no separator after it.
bool splitNetworkFolder(const std::string& folder, std::string& share, std::string& rest)
{
    // For "\\srv\docs\a\" the share becomes "\\srv\docs" and the rest "\a\".
    if (folder.size() < 2 || !isSeparator(folder[0]) || !isSeparator(folder[1]))
        return false;
    auto afterServer = folder.find_first_of("\\/", 2);
    if (afterServer == std::string::npos)
        return false;
    auto afterShare = folder.find_first_of("\\/", afterServer + 1);
    if (afterShare == std::string::npos)
        return false;
    share = folder.substr(0, afterShare);
    rest = folder.substr(afterShare);
    return true;
}

} // namespace

int util_ValidateDOSFileName(const CString& text)
{
    const std::string& name = text.str();
    // Twelve is eight characters, a dot and three more.
    if (name.empty() || name.size() > 12 || hasForbidden(name))
        return 0;
    auto dot = name.find('.');
    if (dot == std::string::npos)
        return name.size() <= 8 ? 1 : 0;
    // One side of the dot may be empty, so "README." and ".TXT" pass, but a dot alone does not.
    if (dot > 8 || name.size() - dot - 1 > 3 || name.find('.', dot + 1) != std::string::npos || name == ".")
        return 0;
    return 1;
}

int util_ValidateDOSBaseFileName(const CString& text)
{
    const std::string& name = text.str();
    // Unlike the whole name, an empty base is accepted.
    return name.size() < 9 && !hasForbidden(name) && name.find('.') == std::string::npos ? 1 : 0;
}

int util_ValidateDOSExtFileName(const CString& text)
{
    const std::string& extension = text.str();
    return extension.size() < 4 && !hasForbidden(extension) && extension.find('.') == std::string::npos ? 1 : 0;
}

int util_ValidatePath(const CString& text)
{
    std::string path = text.str();
    if (!path.empty() && isSeparator(path.back()))
        path.pop_back();
    if (path.empty())
        return 0;
    // With an error code the query does not throw on a file system error; a path that cannot be
    // examined counts as absent.
    std::error_code error;
    return std::filesystem::exists(path, error) ? 1 : 0;
}

void util_SplitFullPath(LPCSTR fullPath, CString& drive, CString& folder, CString& name, CString& extension)
{
    std::string path = fullPath ? fullPath : "";
    std::string driveText;
    // The drive comes off before the separators are looked for, so "C:a.txt" gives drive "C:", an
    // empty folder, name "a" and extension ".txt".
    if (path.size() >= 2 && path[1] == ':') {
        driveText = path.substr(0, 2);
        path.erase(0, 2);
    }
    auto lastSeparator = path.find_last_of("\\/");
    std::string folderText = lastSeparator == std::string::npos ? std::string() : path.substr(0, lastSeparator + 1);
    std::string file = lastSeparator == std::string::npos ? path : path.substr(lastSeparator + 1);
    // Searching the file part alone keeps dots in folder names out of it; "a.tar.gz" splits into
    // "a.tar" and ".gz".
    auto dot = file.rfind('.');
    std::string extensionText = dot == std::string::npos ? std::string() : file.substr(dot);
    std::string nameText = dot == std::string::npos ? file : file.substr(0, dot);
    std::string share;
    std::string rest;
    // The folder text alone is examined: in "\\srv\docs", with no separator after the share,
    // "docs" stays the name.
    if (splitNetworkFolder(folderText, share, rest)) {
        driveText = share;
        folderText = rest;
    }
    drive = CString(driveText);
    folder = CString(folderText);
    name = CString(nameText);
    extension = CString(extensionText);
}

void util_GetPathFromFullPath(LPCSTR fullPath, CString& path)
{
    CString drive, folder, name, extension;
    util_SplitFullPath(fullPath, drive, folder, name, extension);
    path = drive;
    path += folder;
}

void util_GetFilenameFromPath(LPCSTR fullPath, CString& fileName)
{
    CString drive, folder, name, extension;
    util_SplitFullPath(fullPath, drive, folder, name, extension);
    fileName = name;
    fileName += extension;
}
