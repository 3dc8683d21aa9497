#pragma once
// The direct children of a window, walked first child then next sibling.

#include "platform/framework/CFont.h"
#include "platform/framework/CWnd.h"

void util_SetFontToAllChild(CWnd* window, CFont* font);
void util_ShowAllChild(CWnd* window, BOOL show);
void util_EnableAllChild(CWnd* window, BOOL enable);
// Moves the window to the rectangle and rescales its children (and theirs, with descend) by the
// ratio of its new size to its old one.
void util_MoveWindowAndIsChild(CWnd* window, const RECT& rectangle, BOOL descend);
