#pragma once
// 8.3 file names and paths. Paths take "\" or "/" between folders.

#include "platform/framework/CString.h"

int util_ValidateDOSFileName(const CString& name);
int util_ValidateDOSBaseFileName(const CString& name);
int util_ValidateDOSExtFileName(const CString& extension);
// 1 when a file or folder of that path exists (one trailing separator ignored).
int util_ValidatePath(const CString& path);

// Drive ("C:", or "\\server\share" for a network path), folder (with its trailing separator),
// name and extension (with its dot).
void util_SplitFullPath(LPCSTR fullPath, CString& drive, CString& folder, CString& name, CString& extension);
void util_GetPathFromFullPath(LPCSTR fullPath, CString& path);
void util_GetFilenameFromPath(LPCSTR fullPath, CString& name);
