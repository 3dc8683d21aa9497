#pragma once
// The thread's last error, as GetLastError and SetLastError keep it. It lives with the runtime,
// below the window layer, so that libraries without windows (resources, servers, file access)
// report through it without loading the window system.

#include "platform/com/Types.h"

DWORD GetLastError();
void SetLastError(DWORD error);
