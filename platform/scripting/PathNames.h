#pragma once
// The path-name operations of the scripting file-system object, on text alone: "\" and "/" both
// separate, "X:" names a drive. Nothing here touches the file system.

#include <string>
#include <string_view>

namespace scripting {

// The name joined to the path with the path's separator ("\" unless the path uses only "/"),
// none after a drive ("C:") or a separator already there.
std::u16string BuildPath(std::u16string_view path, std::u16string_view name);
// "C:" of "C:\x"; empty without a drive.
std::u16string DriveName(std::u16string_view path);
// The last component (trailing separators ignored); empty for a root.
std::u16string FileName(std::u16string_view path);
// The last component without its last extension.
std::u16string BaseName(std::u16string_view path);
// After the last point of the last component; empty when it has none.
std::u16string ExtensionName(std::u16string_view path);
// The path without its last component; a root keeps its separator ("C:\"); empty for a root.
std::u16string ParentFolderName(std::u16string_view path);
// The path without trailing separators, but a root ("C:\", "/") as it is.
std::u16string WithoutTrailingSeparators(std::u16string_view path);

} // namespace scripting
