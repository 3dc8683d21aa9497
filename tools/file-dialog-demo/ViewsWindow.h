#pragma once
// A window with the list view in its icon, small-icon, list and report views and a tree view with
// check boxes, each holding more than it shows, so that their bars show.

#include "platform/win/InputScript.h"
#include "platform/win/WinTypes.h"

#include <string>

// Shows the window; after the input, writes the screenshot (and ends the loop with --exit).
// Null when it cannot be made.
HWND createViewsWindow(const std::string& screenshot, bool exitAfterScreenshot, InputScript input);
