#pragma once
// The context-help hit test the dialog, view and bar bases share: in help mode, the topic of the
// smallest visible child under the point shows as a pop-up, else the window's own topic.

#include "platform/framework/CWnd.h"

// lParam: the point in the window's client coordinates, x in the low word, y in the high word.
// Always 0: the topic is shown here, not returned to the framework.
LRESULT ruroHelpHitTest(CWnd* window, LPARAM lParam);
// The enumeration callback; point: the screen point packed as x low word, y high word.
BOOL ruroHelpEnumChildProc(HWND hwnd, LPARAM point);
