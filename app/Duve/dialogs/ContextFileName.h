#pragma once
// Where the working context lives: the configuration folder, the module's identification when an
// instrument is usable, then the fixed name.

#include "platform/framework/CString.h"

// `moduleId` comes from the device: anything but letters, digits, '-' and '.' becomes '_', so it can
// neither leave the folder nor make an unusable name.
CString ContextFilePath(const CString& configFolder, const CString& moduleId);
