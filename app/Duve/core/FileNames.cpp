#include "app/Duve/core/FileNames.h"

namespace file_names {

namespace {

// Where the extension's point stands, or npos; "\" and "/" both separate folders.
std::size_t extensionPoint(const std::string& path)
{
    const std::size_t point = path.rfind('.');
    const std::size_t separator = path.find_last_of("\\/");
    if (point == std::string::npos || (separator != std::string::npos && point < separator))
        return std::string::npos;
    return point;
}

} // namespace

std::string FileName(const std::string& path)
{
    return path.substr(path.find_last_of("\\/") + 1);
}

std::string StripExtension(const std::string& path)
{
    const std::size_t point = extensionPoint(path);
    return point == std::string::npos ? path : path.substr(0, point);
}

std::string ReplaceExtension(const std::string& path, const std::string& extension)
{
    return StripExtension(path) + extension;
}

std::string UniqueName(const std::string& path, const std::function<bool(const std::string&)>& taken)
{
    if (!taken(path))
        return path;
    const std::size_t point = extensionPoint(path);
    const std::string stem = point == std::string::npos ? path : path.substr(0, point);
    const std::string extension = point == std::string::npos ? std::string() : path.substr(point);
    for (int n = 2;; ++n) {
        const std::string candidate = stem + "_" + std::to_string(n) + extension;
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace file_names
