#pragma once
// Cursor shapes, with the Windows names: the system cursors by their IDC_ ordinals. The current
// cursor shows on the program's windows; DefWindowProc's WM_SETCURSOR sets the window class's.

#include "platform/win/WinTypes.h"

#define DUVE_SYSTEM_CURSOR(ordinal) reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(ordinal))
#define IDC_ARROW DUVE_SYSTEM_CURSOR(32512)
#define IDC_IBEAM DUVE_SYSTEM_CURSOR(32513)
#define IDC_WAIT DUVE_SYSTEM_CURSOR(32514)
#define IDC_CROSS DUVE_SYSTEM_CURSOR(32515)
#define IDC_UPARROW DUVE_SYSTEM_CURSOR(32516)
#define IDC_SIZENWSE DUVE_SYSTEM_CURSOR(32642)
#define IDC_SIZENESW DUVE_SYSTEM_CURSOR(32643)
#define IDC_SIZEWE DUVE_SYSTEM_CURSOR(32644)
#define IDC_SIZENS DUVE_SYSTEM_CURSOR(32645)
#define IDC_SIZEALL DUVE_SYSTEM_CURSOR(32646)
#define IDC_NO DUVE_SYSTEM_CURSOR(32648)
#define IDC_HAND DUVE_SYSTEM_CURSOR(32649)
#define IDC_APPSTARTING DUVE_SYSTEM_CURSOR(32650)
#define IDC_HELP DUVE_SYSTEM_CURSOR(32651)

// A null instance and an IDC_ ordinal; cursor resources of modules are not read.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);
inline HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name) { return LoadCursorW(instance, name); }
