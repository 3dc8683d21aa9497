/*
 * Converts a setup path to UTF-16 and maps it through drives::NativePath.
 */
#include "app/SetupModel/SetupPath.h"

#include "platform/com/Bstr.h"
#include "platform/drives/DriveTable.h"

std::optional<std::string> FileSystemPath(const CString& path)
{
    return drives::NativePath(utf8ToUtf16(path.str()));
}
