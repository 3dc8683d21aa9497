#pragma once
// A message box owned by the application's main window, captioned with the application's name.

#include "platform/controls/ControlConstants.h"
#include "platform/framework/AfxTypes.h"

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text is the string resource promptId.
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = UINT(-1));
// The window a box of the program belongs to, and disables while it is up: the main window or the
// dialog open over it; without a main window, the window the user works in (the active one).
HWND AfxMessageBoxOwner();
