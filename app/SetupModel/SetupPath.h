#pragma once
// Paths named by the setup files, or naming them, are written as on the instrument: "\" and "/"
// both separate, and a leading drive letter is one of the platform's drives (C: the file-system
// root). They are kept as written and mapped where a file is opened or a folder is used.

#include "platform/framework/CString.h"

#include <optional>
#include <string>

// The file-system path; null when the letter names no drive.
std::optional<std::string> FileSystemPath(const CString& path);
