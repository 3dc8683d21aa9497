#pragma once
// What the browsers do alike to their controls: an icon on a button, a path shortened into a field,
// the folder list as tall as the screen allows.

#include "platform/framework/CWnd.h"

class CListCtrl;

namespace browser_controls {

void SetButtonIcon(CWnd& dialog, int id, UINT icon);
// The path shortened to `width` pixels in the field's font.
void ShowPath(CWnd& dialog, int id, const CString& path, int width);
// The dialog made as tall as the program's screen allows, the list taking what it gains in whole rows:
// what lies below the list moves down, what reaches below it from beside it grows with it.
void GrowListToTheScreen(CWnd& dialog, CListCtrl& list);

} // namespace browser_controls
