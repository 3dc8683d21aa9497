#pragma once
// The Qt window showing a visible top-level window, for code that must hand Qt a parent or feed
// it events (tests, the control host). Null for child, hidden or message-only windows, and on
// threads other than the user-interface thread.

#include "platform/win/WinTypes.h"

class QWindow;

QWindow* qtWindowOf(HWND hwnd);
