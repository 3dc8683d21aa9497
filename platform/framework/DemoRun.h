#pragma once
// How every gallery and demonstration program shows its window: drawn, the scripted input replayed
// step by step (each step once the window is idle), the screenshot written, then the window's own
// message loop until it closes, unless --exit was given.

#include "platform/win/DemoOptions.h"
#include "platform/win/WinTypes.h"

// 0, or 1 when the screenshot cannot be written (reported on stderr under `program`'s name).
// The window is left as it is; the caller destroys what it created.
int runDemoWindow(HWND window, const DemoOptions& options, const char* program);
