/*
 * Splits and joins path names as text. The functions rest on rootLength, which marks the part that
 * is never cut, and on lastComponentStart, which expects trailing separators to be gone already.
 * FileName and ParentFolderName therefore trim first and then take the two sides of the same cut;
 * BaseName and ExtensionName divide the file name further.
 */
#include "platform/scripting/PathNames.h"

namespace scripting {

namespace {

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The length of the path's root: "C:\" 3, "C:" 2, "\" or "/" 1, none 0.
size_t rootLength(std::u16string_view path)
{
    // Whatever stands before the colon is accepted; whether it is a letter is not checked here.
    if (path.size() >= 2 && path[1] == u':')
        return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
    return !path.empty() && isSeparator(path[0]) ? 1 : 0;
}

// The start of the last component.
size_t lastComponentStart(std::u16string_view trimmed)
{
    size_t at = trimmed.size();
    // Stopping at the root keeps the drive out of the name: "C:file" stops at 2 and gives "file".
    // In "D:\a\Fibre.SOR" the walk ends at 5, just after the last separator.
    while (at > rootLength(trimmed) && !isSeparator(trimmed[at - 1]))
        --at;
    return at;
}

} // namespace

std::u16string WithoutTrailingSeparators(std::u16string_view path)
{
    const size_t root = rootLength(path);
    while (path.size() > root && isSeparator(path.back()))
        path.remove_suffix(1);
    return std::u16string(path);
}

std::u16string BuildPath(std::u16string_view path, std::u16string_view name)
{
    if (path.empty())
        return std::u16string(name);
    // Separators leading the name are dropped, so "C:\" and "\Windows" give "C:\Windows". An empty
    // path has already returned the name untouched.
    while (!name.empty() && isSeparator(name.front()))
        name.remove_prefix(1);
    if (path.back() == u':' || isSeparator(path.back()))
        return std::u16string(path) + std::u16string(name);
    // "/tmp" continues with "/", while a mixed path such as "D:\a/b", or one without separators,
    // gets "\".
    const bool slashes = path.find(u'\\') == std::u16string_view::npos && path.find(u'/') != std::u16string_view::npos;
    return std::u16string(path) + (slashes ? u'/' : u'\\') + std::u16string(name);
}

std::u16string DriveName(std::u16string_view path)
{
    return path.size() >= 2 && path[1] == u':' ? std::u16string(path.substr(0, 2)) : std::u16string();
}

std::u16string FileName(std::u16string_view path)
{
    const std::u16string trimmed = WithoutTrailingSeparators(path);
    return trimmed.substr(lastComponentStart(trimmed));
}

std::u16string BaseName(std::u16string_view path)
{
    const std::u16string name = FileName(path);
    // The last point counts, even as the first character: "a.tar.gz" gives "a.tar", and ".profile"
    // gives an empty base name with the extension "profile".
    const size_t point = name.rfind(u'.');
    return point == std::u16string::npos ? name : name.substr(0, point);
}

std::u16string ExtensionName(std::u16string_view path)
{
    const std::u16string name = FileName(path);
    const size_t point = name.rfind(u'.');
    return point == std::u16string::npos ? std::u16string() : name.substr(point + 1);
}

std::u16string ParentFolderName(std::u16string_view path)
{
    const std::u16string trimmed = WithoutTrailingSeparators(path);
    const size_t start = lastComponentStart(trimmed);
    // Nothing follows the root, as in "D:\" where both are 3, or the path is empty.
    if (start == trimmed.size())
        return {};
    // The cut leaves "D:\a\" for "D:\a\Fibre.SOR", trimmed to "D:\a"; for "D:\a" it leaves "D:\",
    // which stays whole as a root.
    return WithoutTrailingSeparators(std::u16string_view(trimmed).substr(0, start));
}

} // namespace scripting
